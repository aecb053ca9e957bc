#pragma once
// The match ball. The opponent's shots set its velocity from the shot ballistics; the user's
// shots push it with the force of the drag. It waits at the server's spot when a point starts,
// counts the hits of a rally, reports through the hub where a shot will land, and reports every
// end of a rally (landing on the court, resting on it, the net, leaving the play area) with
// onBallHitGround, on which the match rules give the point. It owns the two court markers and
// publishes flight queries for the characters.
#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/economy/Upgrade.h"
#include "game/match/BallEffects.h"
#include "game/match/DragShot.h"
#include "game/match/MatchTypes.h"
#include "game/match/ballistics/BallFlight.h"

namespace engine {
class RigidBody;
}
class CharacterLink;
class LaunchRendererArc;
class OpponentLink;
class PlayerLink;
class SpecialMeterLink;
class TargetBehaviour;

class BallBehaviour : public engine::Component {
 public:
  static constexpr float kPlayAreaRadius = 30;
  static constexpr float kRestingTime = 2;
  static constexpr float kTooFarToShoot = 3.5f;
  static constexpr float kShotRaise = 0.35f;  // the user's shot starts this far above the reception marker
  static constexpr int kHitsToSpecial = 6;
  static constexpr const char* kCourtTag = "Court";
  static constexpr const char* kPlayerTag = "PlayerCharacter";
  static constexpr const char* kEnemyTag = "EnemyCharacter";

  static inline BallBehaviour* instance = nullptr;
  // Flight queries for the characters, filled while a ball exists.
  static inline engine::Delegate<engine::Vector3()> getBallPosition;
  static inline engine::Delegate<engine::Vector3()> distanceToTarget;
  static inline engine::Delegate<float()> timeRemaningInAir;
  static inline engine::Delegate<float(float)> timeRemaningToHeight;
  static inline engine::Delegate<bool()> isOnSpecial;

  // ---- scene references and tuning
  BallEffects effects;
  float initialDelay = 0;
  engine::Vector2 _minMaxPredictionTime{0, 0};
  engine::Vector3 transformReference{0, 0, 0};
  engine::Ref<LaunchRendererArc> _launchRendererArc;
  engine::Ref<engine::RigidBody> rigidBody;
  engine::Ref<engine::SceneObject> net;
  std::string targetPrefab;    // template of the two court markers
  std::string confettiPrefab;  // template of the point confetti
  float netHeight = 2.2f;
  engine::Vector3 playerServePosition{0, 0.5f, -6};
  engine::Vector3 enemyServePosition{0, 0.5f, 6};
  // Shows the arc while the drag composes the shot instead of only once it is released.
  bool _showLineWhileDragging = false;

  // ---- created with the ball
  engine::Ref<TargetBehaviour> target;
  engine::Ref<TargetBehaviour> enemyTarget;

  // ---- lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnDestroy() override;

  // ---- the user's drag shot: the press state is the ball's own, moved by the swipe input,
  // which alone reads the pointer and hands it over in reference pixels (DragShot).
  bool IsPressed() const { return pressed; }
  bool HasSwiped() const { return hasSwiped; }
  // The force the drag composes; only the ball's press moves it.
  const DragShot& Drag() const { return drag; }
  void TuneDrag(const DragShotTuning& tuning) { drag.tuning = tuning; }
  // A press on the court at `pointer` begins the drag.
  void StartPress(engine::Vector2 pointer) {
    pressed = true;
    PressDown(pointer);
  }
  // This frame's pointer: while it is down on a press the ball may shoot, the drag goes on.
  void DragSample(engine::Vector2 pointer, bool down) {
    if (rally_.canShoot && down && pressed) PressDrag(pointer);
  }
  // The release of a drag long enough to be a shot.
  void ReleasePress() {
    PressUp();
    hasSwiped = true;
  }
  // A short tap: no drag and no swipe.
  void CancelPress() {
    hasSwiped = false;
    pressed = false;
    HideArc();
  }
  // The press is over (after a shot, or dropped with the input switched off).
  void DropPress() {
    pressed = false;
    HideArc();
  }
  // A lesson that shows a movement keeps drags from aiming until it hands play back.
  void HoldSwipe(bool held) { hasSwiped = held; }
  void PressDown(engine::Vector2 pointer);
  void PressDrag(engine::Vector2 pointer);
  void PressUp();
  void ShootWithTarget(engine::Vector3 force);
  // Where the user's shot leaves from: the reception marker, raised. The arc starts there too.
  engine::Vector3 ShotStart() const;

  // ---- called by the court, the characters, the score keeper and the tutorial
  void HittedNet();
  void OnCharacterControl(Character character);
  void OnCharacterLoseControl();
  void DontMakePoint() { rally_.canMakePoint = false; }
  void SetScored() { rally_._scored = true; }
  bool Scored() const { return rally_._scored; }

  // ---- the rally's phase, moved by the match flow (the intro, the score keeper) and read by all
  // Play opens once the intro is over: the user may press and shoot.
  void OpenPlay() {
    rally_.gameStarted = true;
    rally_.canShoot = true;
  }
  // The first serve has been made ready; from now on serves need no separate switch-on of swipes.
  void MarkFirstLoad() { rally_.firstLoad = true; }
  // After a point: no shot until the next serve; `playerServes` makes the next shot the user's,
  // `enemyServes` marks the point given and the opponent's serve pending.
  void AfterPoint(bool playerServes, bool enemyServes) {
    rally_.canShoot = false;
    if (playerServes) rally_.isPlayer = true;
    if (enemyServes) {
      rally_.enemyServing = true;
      SetScored();
    }
  }
  // The match is over: no more shots.
  void HoldShots() { rally_.canShoot = false; }
  bool GameStarted() const { return rally_.gameStarted; }
  bool CanShoot() const { return rally_.canShoot; }
  bool FirstLoad() const { return rally_.firstLoad; }
  // Whether the last shot (or the one being readied) is the user's.
  bool PlayerShot() const { return rally_.isPlayer; }
  bool EnemyServing() const { return rally_.enemyServing; }
  // The rally's touches by both sides, counted by the characters as they strike.
  void CountHit() { ++rally_.hitQuantity; }
  void ResetHitCount() { rally_.hitQuantity = 0; }
  int HitCount() const { return rally_.hitQuantity; }
  // The tutorial is over for this match's ball.
  void FinishTutorial() { rally_.alreadyFinishedTutorial = true; }
  bool TutorialFinished() const { return rally_.alreadyFinishedTutorial; }
  // A serve is pending: set by the serve placement, cleared by the server's shot.
  bool IsServing() const { return rally_.isServing; }
  // Who struck or took the ball last.
  Character LastCharacterHit() const { return rally_.lastCharacterHit; }
  // The user's released shot may go now (the release rules of the drag).
  bool CloseEnoughtToShoot() const { return rally_.closeEnoughtToShoot; }
  bool HasHitNet() const { return rally_.hittedNet; }
  bool CanMakePoint() const { return rally_.canMakePoint; }
  bool AlreadyShot() const { return rally_.alreadyShoot; }
  int Hits() const { return rally_.hits; }

  // ---- where the ball is going
  bool WillHitNet() const { return flight_.willHitNet; }
  engine::Vector3 TargetPosition() const { return flight_.targetPosition; }
  bool OnEnemySide() const { return flight_.onEnemySide; }
  float DistanceToPlayer() const { return flight_.myDistanceToPlayer; }
  // The opponent switched on after the ball started: the ball knows it from then on.
  void KnowOpponent(engine::Component* opponent) {
    if (!_enemyChar) _enemyChar = opponent;
  }
  void ResetBall();
  void ResetHitsToSpecial();
  void SetTargetScale(Character character, float scale);
  PlayerLink* Player() const;
  OpponentLink* Enemy() const;

  // ---- hub handlers
  void OnPlayerHitBall(engine::Vector2 positionInCourt, float intensity);
  void OnEnemyHitBall(engine::Vector2 positionInCourt, float intensity);
  void PutInPlayerServePosition();
  void PutInEnemyServePosition();
  void OnPlayerScore(bool insideCourt);
  void OnMatchEnd();
  void UpgradeSetup(Upgrade upgrade) {
    activeUpgrade = upgrade;
    drag.strengthFactor = 1 + std::max(0.0f, upgrade.strengthIncreasePercentage) / 100.0f;
  }

  // ---- flight queries
  BallFlight Flight() const;
  float CalculatePredictionTime(float currentTime, float verticalVelocity, float gravity) const;
  float GetTimeRemaningToHeight(float height) const;
  float TimeRemaningInAir() const { return GetTimeRemaningToHeight(0); }
  engine::Vector3 GetBallPositionInHeight(float height) const;
  engine::Vector3 DistanceToTarget() const;
  engine::Vector3 GetBallPosition() const;
  bool IsOnSpecial() const;

  // Whether this rally's end has been reported since the last serve placement.
  bool rallyEnded() const { return rallyEnded_; }

 private:
  void Shoot(engine::Vector2 attackAngle, float intensity, Character character, bool relative);
  void ApplyBallVelocity(engine::Vector3 v);
  void SetBallHitVisuals(Character character);
  void AfterNetHit();
  void ReportRallyEnd(bool withEffects);
  void StopPlayAreaCheck();
  void StopRangeWait();
  void PlaceForServe(engine::Vector3 position);
  void StopBody();
  void UpdateReaction(float dt);
  void UpdateMarkerColour();
  void DeactivateSwipe();
  bool CloseEnoughRule(bool current) const;
  // The arc shows only while a drag composes the shot.
  void HideArc();
  static bool IsTutorialMatch();
  engine::Routine PlayAreaCheck();
  engine::Routine EnableMakePointLater();
  engine::Routine WaitForBallInRange(engine::Vector3 force);

  // The rally's phase, written only through the methods above.
  struct Rally {
    bool gameStarted = false;
    bool canShoot = false;
    bool firstLoad = false;
    bool isPlayer = false;
    bool enemyServing = false;
    bool _scored = false;
    bool alreadyFinishedTutorial = false;
    int hitQuantity = 0;
    bool hittedNet = false;
    bool canMakePoint = false;
    bool alreadyShoot = false;
    int hits = 0;  // the shots of this rally since the net last stopped one
    bool isServing = false;
    Character lastCharacterHit = Character::Player;
    bool closeEnoughtToShoot = false;
  } rally_;
  // Where the ball is going, worked out at each shot and each frame.
  struct InFlight {
    bool willHitNet = false;
    engine::Vector3 targetPosition{0, -0.1f, 0};
    bool onEnemySide = false;
    float myDistanceToPlayer = 0;
  } flight_;
  // The reaction timer of the receiving side and the size of the user's range ring.
  float predictionTime = 0, elapsedPredictionTime = 0;
  float ballsize = 0;
  float _timeToDetectGround = kRestingTime;
  bool canSpecialSum = false;
  bool alreadyScored = false;
  int hitsToSpecial = kHitsToSpecial;
  engine::RoutineHandle checkBoundsCoroutine;
  Upgrade activeUpgrade;
  // Found when the ball starts (null where the scene has none).
  engine::Ref<engine::Component> _playerChar;
  engine::Ref<engine::Component> _enemyChar;
  engine::Ref<SpecialMeterLink> sc;
  // The user's shot being composed, moved only by the press.
  DragShot drag;
  bool pressed = false, hasSwiped = false;
  engine::RoutineHandle makePointCoroutine_;
  engine::RoutineHandle rangeWait_;
  bool rallyEnded_ = false;
};
