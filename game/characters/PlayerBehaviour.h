#pragma once
// The user's court character. A swipe becomes the aim of its next shot and, depending on the
// moment, a serve, a direct strike or a strike out of a trap; a tap on the court walks it there.
// It turns the user's attributes into the numbers the ball and the timers use, shows the aura
// that announces a special shot, and hands each hit to the rally's praise.
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Listed.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/economy/Upgrade.h"
#include "game/match/CharacterLink.h"

class CharacterDataSO;
class InputManager;
class TargetCharacter;

class PlayerBehaviour : public CharacterBehaviour, public PlayerLink, public engine::Listed<PlayerBehaviour> {
 public:
  // The swipe's aim, in the opponent half's normalised court coordinates.
  static engine::Vector3 AimOfSwipe(engine::Vector2 swipe);

  const CharacterDataSO* _charData = nullptr;
  bool inRangeToShoot = false;
  engine::Ref<TargetCharacter> playerTarget;
  float accuracy = 0, composure = 0, range = 0, reaction = 0;  // total levels
  float accuracyOffset = 1;
  float reactionOffset = 40;
  float playerRange = 1.8f;
  float maxComposureLimit = 1;
  // Where a swipe has fixed that the strike will meet the ball, with the aim.
  static inline engine::Event<engine::Vector3, engine::Vector3> onPositionWhereStrikeWillOccurCalculated;
  bool swipeEnabledFromAttack = true;
  engine::Ref<engine::SceneObject> specialAura;
  engine::Ref<engine::SceneObject> victoryParticle;
  bool canAttack = false;
  bool canMoveToPosition = false;
  engine::RoutineHandle timeToStrikeCoroutine;
  engine::RoutineHandle checkBallPosition;
  Upgrade activeUpgrade;
  engine::Ref<InputManager> inputManager;
  engine::Ref<engine::SceneObject> arrow;
  engine::Ref<engine::SceneObject> specialController;
  engine::Ref<engine::SceneObject> feetPosition;
  engine::Ref<engine::SceneObject> rangeIndicator;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // ---- attributes and upgrades
  void SetAccuracyAttribute();
  void SetComposure();
  void SetRangeCard();
  void SetReaction();
  void SetUpgrade(Upgrade upgrade);

  // ---- input
  void OnSwipe(engine::Vector2 swipe, float inputDuration);
  void ClickToMove(engine::Vector3 courtPosition);
  void EnableClickToMove(engine::Vector2 attack, float intensity) { canMoveToPosition = true; }
  void DisableClickToMove(BallBehaviour* ball) { canMoveToPosition = false; }
  void RemoveClickToMove();
  void AddClickToMove();
  void StopMove();

  // ---- the rally
  void OnEnemyHitBall(engine::Vector2 attack, float intensity);
  void PutPlayerToServe();
  void PutEnemyToServe();
  void OnTimeToStrikeFinish();
  void CheckSpecialAura();
  engine::Vector2 GetPlayerPositionInCourt() const;

  // ---- CharacterBehaviour
  void Serve() override;
  void OnHitBallServing() override;
  void OnBallPassedAttackPoint() override;
  void Control(Controlls control, Attacks attack) override;
  void OnAttackHitBall() override;
  void OnBallTargetCalculated(BallBehaviour* ball, engine::Vector3 position, engine::Vector3 velocity, float timeToHitTarget,
                              bool willHitInside, bool willHitNet) override;
  void OnStrikeChoosed() override;
  void OnTimeToParryFinish() override;
  void CalculateStrike(BallBehaviour* ball) override;
  void OnBallHitGround(BallBehaviour* ball) override;
  void OnPlayerWin() override;
  void OnPlayerLose() override;

  // ---- what the ball and the input ask of the user's character
  engine::Vector3 CharacterPosition() const override;
  float BallDistance() const override { return distance; }
  float ReactionThreshold() const override { return reactionOffset; }
  void SetInRangeToReaction(bool inRange) override { inRangeToReaction = inRange; }
  float PlayerRange() const override { return playerRange; }
  float RangeLevel() const override { return range; }
  float AccuracyOffset() const override { return accuracyOffset; }
  bool InRangeToShoot() const override { return inRangeToShoot; }
  void SetInRangeToShoot(bool inRange) override { inRangeToShoot = inRange; }
  engine::Transform* FeetPosition() const override;
  engine::SceneObject* RangeIndicator() const override { return rangeIndicator.Get(); }
  void ChooseRingColor(int code) override;

 private:
  engine::Routine CheckBallPosition();
  engine::Vector2 Aim() const { return {attackAngle.x, attackAngle.y}; }
  void RaiseHit();
  void HideAuraAndMeter();
  bool HasCharData();
  bool attributesWarned_ = false;
};
