#pragma once
// The win and lose screens: names, portraits, the final score, the stage and the coins, shown
// a moment after the match ends. A win is paid here, once: the bonus and the opponent's prize.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
class UIView;
}  // namespace engine

struct MatchResult;

class EndGameManager : public engine::Component {
 public:
  static inline EndGameManager* instance = nullptr;
  // "Watch again": the run keeps the last match as a replay and plays it when asked.
  static inline bool watchAgainOffered = false;
  static inline engine::Event<> watchAgainRequested;

  float _endGameDelay = 1.5f;
  engine::Ref<engine::UIView> _winScreenView, _loseScreenView;
  engine::Ref<engine::Image> _winEnemyImage, _loseEnemyImage;
  engine::Ref<engine::Text> _coinsReceived, _bonusCoinsText, _winEnemyName, _loseEnemyName;
  engine::Ref<engine::Text> _enemyScoreWin, _playerScoreWin, _enemyScoreLose, _playerScoreLose;
  engine::Ref<engine::Text> _matchRound, _matchRoundOpacity, _matchRoundLose, _matchRoundOpacityLose;

  // The result as the score keeper reported it.
  int bonusCoins = 0;
  int finalPlayerScore = 0;
  int finalEnemyScore = 0;
  bool playerWon = false;
  bool finished = false;

  void SetFinish(int _bonusCoins, int playerScore, int enemyScore, bool playerWin);
  void OnMatchEnd(const MatchResult& result);
  void Restart();
  void GoToMenu();
  void WinReturnMenu() { GoToMenu(); }
  void WatchAgain();

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Finish(bool playerWin);
  engine::Subscription matchEnd_;
};
