#pragma once
// The shared base of the two court characters. It owns one exchange of a rally from the
// character's side: when the other side's shot is announced it waits for its reaction time,
// walks to a receiving spot, then either strikes the ball directly or first traps and juggles it
// on the skeleton ball and strikes afterwards; the strike clip's contact event sends the ball
// off. Around that it serves, takes its place for the other side's serve, cheers points, plays
// the end of the match and drops everything when the ball lands.
//
// Timing comes from the ball: each action starts a strike-specific time before the falling ball
// reaches a strike-specific height (BallBehaviour::GetTimeRemaningToHeight).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/characters/StrikesConfig.h"
#include "game/match/MatchTypes.h"

namespace engine {
class Animator;
class Collider;
struct AnimationEvent;
}  // namespace engine
class BallBehaviour;
class CharacterConfig;
class CharacterMover;

class CharacterBehaviour : public engine::Component {
 public:
  using Action = engine::Delegate<void()>;

  // ---- scene values
  bool inRangeToReaction = false;
  bool calculateStrikeBefore = false;
  bool moveToCenterOfCourt = false;
  bool controlBall = true;
  Character character = Character::Player;
  engine::Ref<engine::Animator> playerAnimator;
  engine::Ref<engine::Collider> sollidCollider;
  engine::Ref<CharacterMover> characterMover;
  engine::Ref<engine::SceneObject> closeCameraPosition;
  engine::Ref<engine::SceneObject> fakeBall;
  engine::Vector3 ballPositionInRecevingSpecial{0, 0, 0};
  engine::Vector3 servePosition{0, 0, 0};
  engine::Vector3 startPosition{0, 0, 0};
  engine::Vector3 waitOpponentServePosition{0, 0, 0};
  engine::Vector3 startRotation{0, 0, 0};
  std::vector<StrikesConfig> strikesConfig;

  // ---- exchange state
  bool serving = false;
  bool waitingToDefend = false;
  bool waitingInput = false;
  bool inPosition = false;
  bool attacked = false;
  int ballsHitted = 0;
  bool won = false, lose = false;
  engine::Vector3 attackAngle{0, 0, 0};
  float distance = 0;  // to the match ball, refreshed every frame
  engine::RoutineHandle controlledBallFollowingFake;
  engine::RoutineHandle lerpBallToPosition;
  engine::RoutineHandle timeToGroundCoroutine;
  engine::Ref<BallBehaviour> ballControlled;
  CharacterConfig* characterConfig = nullptr;
  std::optional<StrikesConfig> currentStrikeConfig;

  // ---- lifecycle: subscribes to the match events at creation, leaves them at destruction
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Takes over a worn model's skeleton ball: the one node of the model the game reads back, so
  // a headless run's animator poses that node alone.
  void UseSkeletonBall(engine::SceneObject* ball);

  // ---- the operations the two sides fill in
  virtual void OnGameStart();
  virtual void InPositionToServe();
  virtual void Serve();
  virtual void OnHitBallServing();
  virtual void OnEndServing();
  virtual void OnFinishAttack();
  virtual void OnBallPassedAttackPoint();
  virtual void Control(Controlls control, Attacks attack);
  virtual void DoAttackAfterControll();
  virtual void DoParryAttack(std::optional<StrikesConfig> strikeConfig, BallBehaviour* ball);
  virtual void StopFollowingFakeBall();
  virtual void OnAttackHitBall();
  virtual void OnBallTargetCalculated(BallBehaviour* ball, engine::Vector3 position, engine::Vector3 velocity,
                                      float timeToHitTarget, bool willHitInside, bool willHitNet);
  virtual void OnStrikeChoosed();
  virtual void OnStrikeChoosedControlBall();
  virtual void DoControlBall();
  virtual void OnTimeToParryFinish();
  virtual void OnTimeToControlFinish();
  virtual void CalculateStrike(BallBehaviour* ball);
  virtual void OnBallHitGround(BallBehaviour* ball);
  virtual void OnPlayerWin();
  virtual void OnPlayerLose();

  void OnPlayerMakePoint(bool insideCourt);
  void OnEnemyMakePoint(bool insideCourt);
  void OnArriveInPosition() { inPosition = true; }
  void ChangeGravity();
  void OnFreezeOnTutorial();
  void OnFinishWaitBall();

  // Hears the next announced shot once (the handler leaves the event after one call).
  void ListenToCalculatedPosition();
  void StopListeningToCalculatedPosition();
  bool listeningToCalculatedPosition() const;

  // The ball this character deals with: the one it holds, else the match ball; null when none.
  BallBehaviour* Ball() const;
  const StrikesConfig* strike() const { return currentStrikeConfig ? &*currentStrikeConfig : nullptr; }
  // The animation events the character's clips raise on the character itself (the contact and
  // serve events come through CharacterAnimationEventsListener).
  virtual void OnAnimationEvent(const std::string& name);

 protected:
  void Move(engine::Vector3 position);
  // The receiving spot for an announced landing point (height 0).
  engine::Vector3 PositionToRecieve(BallBehaviour* ball, engine::Vector3 landing) const;
  // Calls `callback` once the ball is `timeUntilGround` (plus a frame) from falling to `height`;
  // replaces the running timer.
  void WaitUntilTimeToGround(float timeUntilGround, float height, Action callback);
  // The same timer kept in `handle` (the user's strike timer runs beside the shared one).
  void StartHeightTimer(engine::RoutineHandle& handle, float timeUntilGround, float height, Action callback);
  void StopTimer();
  void StartControlledBallFollowingFake();
  void StartWaitForBallHeight();
  void SetAnimatorTrigger(const char* name);
  void SetAnimatorInteger(const char* name, int value);
  void SetAnimatorBool(const char* name, bool value);
  // Stands at a serve spot facing the serve direction (any walk stops first).
  void StandAt(engine::Vector3 position);
  engine::Vector3 FakeBallPosition() const;
  static engine::Vector3 BallPosition(BallBehaviour* ball);
  static void PlaceBall(BallBehaviour* ball, engine::Vector3 position);

 private:
  engine::Routine WaitForBallInRange(engine::Vector3 position);
  engine::Routine WaitUntilTimeToGroundRoutine(float timeUntilGround, float height, Action callback);
  engine::Routine ControlledBallFollowingFake();
  engine::Routine FollowAfter(float seconds);
  engine::Routine LerpBallToInitialControlPosition(float animationDuration);
  engine::Routine LerpBallToShootPosition();
  engine::Routine WaitForBallHeight();
  engine::Routine LookToCamera(float duration);
  void EndOfMatch(bool thisSideWon);
  void BindAnimatorEvents();
  void AnimationEventReceived(const engine::AnimationEvent& e);
  engine::RoutineHandle receiveCoroutine_;
  // The glide of a trapped ball into the character's hold; it ends by following the fake ball.
  engine::RoutineHandle controlGlide_;
};
