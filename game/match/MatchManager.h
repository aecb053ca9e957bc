#pragma once
// The rules of a rally: the court rectangle, the match state, the user's swipes passed on as
// throws once the match has started, and who wins a point when the ball ends a rally.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "game/match/GameData.h"
#include "game/match/MatchTypes.h"

class BallBehaviour;
class CharacterConfig;

class MatchManager : public engine::Component {
 public:
  std::shared_ptr<GameData> gameData;
  CharacterConfig* playerConfig = nullptr;

  static inline engine::Event<CharacterConfig*> onGetPlayerConfig;
  static inline engine::Event<engine::Vector2, float> onPlayerThrowBall;
  static inline engine::Rect courtBounds{-3.75f, -8.0f, 7.5f, 16.0f};
  static inline MatchState currentMatchState = MatchState::Starting;
  static inline CharacterConfig* currentPlayerConfig = nullptr;
  static inline float currentAttackGravityModifier = 1.0f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetMatch();
  void OnGameStart();
  void OnSwipe(engine::Vector2 swipe, float intensity);
  void OnPlayerHitBall(engine::Vector2 attack, float intensity);
  void OnEnemyHitBall(engine::Vector2 attack, float intensity);
  void OnBallHitGround(BallBehaviour* ball);
  void OnPlayerWon();
  void OnPlayerScore(bool insideCourt);
  void OnEnemyScore(bool insideCourt);
  static std::string DetectSide(float pos);

  struct PointDecision {
    bool toPlayer;
    bool insideCourt;
  };
  // The court rule: in the court, the point goes to the side whose half the ball did not land
  // in (z = 0 counts as the opponent's half); out of it, against the side that struck last.
  static PointDecision DecidePoint(engine::Vector2 groundPoint, Character lastCharacterHit);

 private:
  bool swipeSubscribed_ = false;
};
