#pragma once
// The run-wide state (the level flow's, the hub's, the coins') back to a new process's, for
// tests that play more than one run in one process.
#include "game/economy/CoinsManager.h"
#include "game/match/GlobalManager.h"
#include "game/progression/LevelManager.h"

namespace netkick::testing {

inline void ResetRunState() {
  LevelManager::Career().Reset();
  GlobalManager::paused = false;
  GlobalManager::firstMatch = true;
  GlobalManager::retrying = false;
  GlobalManager::LastMatchId = -1;
  CoinsManager::currentCoins = 0;
  CoinsManager::TotalCoinsEarned = 0;
}

}  // namespace netkick::testing
