/*
 * Fills an opponent's labels; the character overload returns them empty, so name and stage come
 * from the match's own fields.
 */
#include "game/progression/OpponentLabels.h"

#include "game/progression/MatchConfig.h"

OpponentLabels OpponentLabels::Of(const MatchConfig& match) {
  OpponentLabels labels = Of(match.characterConfig);
  if (labels.name.empty()) labels.name = match.opponentId;
  if (labels.stage.empty()) labels.stage = match.matchType;
  return labels;
}

OpponentLabels OpponentLabels::Of(CharacterConfig*) { return {}; }
