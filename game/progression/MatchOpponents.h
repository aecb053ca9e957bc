#pragma once
// The opponent of each career match: a copy of a roster character, met at the match's stage,
// with its own attribute levels and prize, so one character can come back later in the career
// sharper and paying more.
#include "game/progression/TournamentsConfig.h"

class CharactersConfig;

class MatchOpponents {
 public:
  // Reads "id" (a roster opponent) and optionally the four levels ("accuracyLevel",
  // "agilityLevel", "rangeLevel", "reactionLevel", all or none, each within its table) and
  // "coins", "precisionLife", "errorRate" and "moveToCenterOfCourt" (a wrong value of the last is
  // logged and the roster's kept); what is left out stays as the roster has it.
  static TournamentsConfig::OpponentFactory From(const CharactersConfig& roster);
};
