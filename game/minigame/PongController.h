#pragma once
// The rules of the bonus stage: a fixed number of kicks at a set of barrels. Each kick counts a
// chance; a ball in a barrel pays that barrel's coins and removes it. The game ends as a win
// when no barrel is left, as a loss when the kicks are used up.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/minigame/PongBarrelTypes.h"

class GameData;
class PongBarrel;

class PongController : public engine::Component {
 public:
  static constexpr float kSettleSeconds = 0.5f;
  static constexpr float kBarrelRemoveSeconds = 3.0f;

  int chances = 5;
  std::vector<engine::Ref<PongBarrel>> barrels;
  std::shared_ptr<GameData> gameData;
  PongTally barrelsHitted;
  int ballsMissed = 0;
  int coinsEarned = 0;

  static inline PongController* instance = nullptr;
  // x across the court, y standing for the world z axis: the far half, where the barrels stand.
  static inline engine::Rect courtBounds{-3.75f, 0.5f, 7.5f, 8.0f};
  // The barrels still standing, for aiming.
  static inline std::vector<engine::Ref<PongBarrel>> barrelsPositions;
  static inline engine::Event<int> onChancesChange;
  static inline engine::Event<> PutToKick;
  static inline engine::Event<const PongTally&, int, int, bool> onGameEnd;

  bool ended() const { return ended_; }
  bool playing() const { return started_ && !ended_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void OnGameStart();
  void OnPlayerHitBall(engine::Vector2 aim, float duration);
  void OnBallHitGround();
  void OnBallHitInsideCup(PongBarrel* barrel);

 private:
  void ResetToStrike();
  void CheckReset();
  void OnEnd(bool isWin);
  void Subscribe(bool on);

  bool started_ = false, ended_ = false, subscribed_ = false;
};
