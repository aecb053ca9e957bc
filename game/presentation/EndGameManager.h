#pragma once
// The win and lose screens' data: the final score, the coins received.
#include "engine/core/Component.h"

class EndGameManager : public engine::Component {
 public:
  static inline EndGameManager* instance = nullptr;

  int bonusCoins = 0;
  int finalPlayerScore = 0;
  int finalEnemyScore = 0;
  bool playerWon = false;
  bool finished = false;

  void SetFinish(int _bonusCoins, int playerScore, int enemyScore, bool playerWin);

  void Awake() override;
  void OnDestroy() override;
};
