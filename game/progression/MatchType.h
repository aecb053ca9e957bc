#pragma once
// The kinds of career match: an ordinary stage, the tournament's trophy match, or the bonus
// minigame played in place of a match.
#include <cstdint>
#include <optional>
#include <string>

enum class MatchType : int32_t { Normal = 0, Champion = 1, Bonus = 2 };

const char* MatchTypeName(MatchType type);
std::optional<MatchType> ParseMatchType(const std::string& name);
