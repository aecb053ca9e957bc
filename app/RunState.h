#pragma once
// The run-wide state (the level flow's, the hub's, the coins') back to a new process's: a
// replay, and the game after it, start as a fresh launch would.
#include "game/economy/CoinsManager.h"
#include "game/match/GlobalManager.h"
#include "game/match/MatchManager.h"
#include "game/progression/LevelManager.h"

namespace netkick::app {

inline void ResetRunState() {
  LevelManager::Career().Reset();
  GlobalManager::paused = false;
  GlobalManager::firstMatch = true;
  GlobalManager::retrying = false;
  GlobalManager::LastMatchId = -1;
  CoinsManager::currentCoins = 0;
  CoinsManager::TotalCoinsEarned = 0;
  MatchManager::currentMatchState = MatchState::Starting;
  MatchManager::currentPlayerConfig = nullptr;
  MatchManager::currentAttackGravityModifier = 1.0f;
}

}  // namespace netkick::app
