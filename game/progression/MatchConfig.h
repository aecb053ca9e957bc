#pragma once
// One match of the career, held by value in its tournament's list. `nextMatch` points at the
// match or matches that follow (the first entry is the next match of the tournament, or the next
// tournament's first match after a final); the entries are the tournaments' own matches, so
// unlocking `nextMatch[0]` unlocks that match.
#include <string>
#include <vector>

#include "game/progression/MatchType.h"

class CharacterConfig;

class MatchConfig {
 public:
  bool isTutorial = false;
  int matchId = 0;      // place in its tournament, from 0; 3 is the final
  int tourneyId = 0;    // tournamentId of the owner
  int matchNumber = 0;  // place in the whole career, from 0
  CharacterConfig* characterConfig = nullptr;
  std::string opponentId;  // the roster entry the opponent was made from; what saves name
  std::string icon;
  std::string defeatedIcon;
  std::string opacityIcon;
  MatchType type = MatchType::Normal;
  std::string matchType;  // stage label: "eighth final", "Quarter Final", "Semi Final", "Final"
  bool parent = false;
  bool cleared = false;
  bool unlockedByDefault = false;
  bool unlocked = false;
  std::vector<MatchConfig*> nextMatch;

  // The match that follows in the career, or null when the list is empty.
  MatchConfig* Next() const { return nextMatch.empty() ? nullptr : nextMatch.front(); }
};
