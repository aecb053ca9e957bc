/*
 * Maps match types to names and back; parsing compares with MatchTypeName's own results, so the
 * spelling lives in one place and case matters.
 */
#include "game/progression/MatchType.h"

const char* MatchTypeName(MatchType type) {
  switch (type) {
    case MatchType::Normal: return "Normal";
    case MatchType::Champion: return "Champion";
    case MatchType::Bonus: return "Bonus";
  }
  return "";
}

std::optional<MatchType> ParseMatchType(const std::string& name) {
  for (MatchType t : {MatchType::Normal, MatchType::Champion, MatchType::Bonus})
    if (name == MatchTypeName(t)) return t;
  return std::nullopt;
}
