#pragma once
// The computer opponent: wears the model of the opponent announced for the match, receives the
// user's shots by running to where they will land once its reaction time has passed, traps or
// strikes the ball with a strike drawn at random, aims at one of four spots while its precision
// budget lasts and sprays its shots into the net afterwards, and wanders to a random spot of its
// half after each of its hits. How hard it is follows from its CharacterConfig.
#include "game/characters/CharacterBehaviour.h"
#include "game/match/CharacterLink.h"

class InputManager;

class EnemyBehaviour : public CharacterBehaviour, public OpponentLink {
 public:
  static inline EnemyBehaviour* instance = nullptr;
  CharacterConfig* currentEnemyConfig = nullptr;  // what it wears when it first appears
  static constexpr float kRepositionDelay = 0.75f;
  static constexpr float kServeDelay = 1.0f;

  engine::Ref<engine::SceneObject> currentCharacter;
  engine::Ref<engine::SceneObject> quad_01, quad_02, quad_03, quad_04;
  engine::Ref<engine::SceneObject> targetTutorial;
  bool characterConfigured = false;
  engine::Ref<engine::SceneObject> ball;
  bool willHitInside = false;
  bool tutorialShoot = false;
  bool movementTutorialShoot = false;
  float _randomPosition = 0;
  int _lastPosition = 0;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  // ---- the model
  void OnGetCharacterConfig(CharacterConfig* config);
  void OnShowVersus();
  void OnEnableObject();
  void FixAnimation();
  void ConfigCharacter(CharacterConfig* config);

  // ---- the rally
  void OnPlayerHitBall(engine::Vector2 attack, float intensity);
  void PutPlayerToServe();
  void PutEnemyToServe();
  void OnFinishControl() { StartWaitForBallHeight(); }
  // Where the next shot goes, in normalised court coordinates; spends precision as it would.
  engine::Vector2 ChooseAim();

  // ---- CharacterBehaviour
  void OnHitBallServing() override;
  void OnAttackHitBall() override;
  void OnBallTargetCalculated(BallBehaviour* ball, engine::Vector3 position, engine::Vector3 velocity, float timeToHitTarget,
                              bool willHitInside, bool willHitNet) override;
  void OnStrikeChoosed() override;
  void OnStrikeChoosedControlBall() override;
  void DoControlBall() override;
  void OnTimeToParryFinish() override;
  void OnTimeToControlFinish() override;
  void OnBallHitGround(BallBehaviour* ball) override;
  void OnAnimationEvent(const std::string& name) override;

  // ---- what the ball asks of the opponent
  engine::Vector3 CharacterPosition() const override;
  float BallDistance() const override { return distance; }
  float ReactionThreshold() const override;
  void SetInRangeToReaction(bool inRange) override { inRangeToReaction = inRange; }
  void SetWillHitInside(bool inside) override { willHitInside = inside; }

 private:
  // Until the ball is within reach over this half; then the trap's timer, through
  // OnStrikeChoosedControlBall when the strike was chosen beforehand.
  engine::Routine WaitForBallToControl(bool strikeChosen = false);
  engine::Routine MoveRandom(int position);
  engine::Routine ServeLater();
  engine::Routine FixAnimationLater();
  void SetUpForServe();
  void RestartAnimator();
  // While a special shot flies the opponent cannot play it: it is struck by it instead.
  bool HitBySpecialShot();
  engine::Vector2 AimSpot() const;
  void DrawStrike();
  bool enabledBefore_ = false;
  engine::RoutineHandle controlWait_;
  engine::RoutineHandle reposition_;
  engine::RoutineHandle serveWait_;
  engine::Subscriptions subscriptions_;  // plain events, ended with the opponent
};

// Switches the opponent on when its scene is created.
class ActivateEnemy : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> enemy;
  void Awake() override;
  bool WantsUpdate() const override { return false; }
};
