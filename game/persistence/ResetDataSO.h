#pragma once
// The developer's reset of all progress (the game itself never triggers it): resets the given
// assets in memory, then erases every saved key, so the next start is a first start.
#include <cstddef>
#include <vector>

#include "engine/core/Delegate.h"

class BoosterAbstractSO;
class CardPoolSO;
class CharacterDataSO;

class ResetDataSO {
 public:
  CardPoolSO* _cards = nullptr;
  std::vector<CharacterDataSO*> _characters;
  std::vector<BoosterAbstractSO*> _boosters;
  // The career's part: tournaments, the list's progress and its current opponent. Filled by
  // whoever holds the tournament data.
  engine::Delegate<void()> resetTournaments;

  struct Report {
    size_t keysErased = 0;
    size_t cards = 0;
    size_t characters = 0;
    size_t boosters = 0;
  };
  Report ResetAll();
};
