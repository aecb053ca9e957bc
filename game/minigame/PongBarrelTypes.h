#pragma once
// The kinds of barrel of the bonus stage; each pays the coins set on it in the scene.
#include <cstdint>
#include <map>

enum class PongBarrelTypes : int32_t { red = 0, golden = 1 };

// Barrels hit so far, by kind.
using PongTally = std::map<PongBarrelTypes, int>;
