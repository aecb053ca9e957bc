#include "game/presentation/EndGameManager.h"

void EndGameManager::Awake() { instance = this; }

void EndGameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void EndGameManager::SetFinish(int _bonusCoins, int playerScore, int enemyScore, bool playerWin) {
  bonusCoins = _bonusCoins;
  finalPlayerScore = playerScore;
  finalEnemyScore = enemyScore;
  playerWon = playerWin;
  finished = true;
}
