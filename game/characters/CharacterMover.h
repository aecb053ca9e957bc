#pragma once
// Walks one court character to a point of its own half in a straight line at its agility
// speed, drives the walk animation ("walk", "speedForward", "speedRight"), can keep the
// character turned to the ball meanwhile, and calls back once it has arrived.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/economy/Upgrade.h"

namespace engine {
class Animator;
}
class CharacterConfig;
class CharacterDataSO;

class CharacterMover : public engine::Component {
 public:
  using Callback = engine::Delegate<void()>;
  // Used when the character has no data to read its speed from.
  static constexpr float kFallbackSpeed = 4.0f;

  float maxMovementZAxisEnemy = 0.6f;
  float maxMovementZAxisPlayer = -0.6f;
  bool isPlayer = false;
  engine::Ref<engine::Animator> animator;
  CharacterConfig* characterConfig = nullptr;
  const CharacterDataSO* _charData = nullptr;
  Callback onCharacterInPosition;
  engine::RoutineHandle currentMoveCoroutine;
  float _speed = 0;
  bool lookToBall = false;
  Upgrade activeUpgrade;
  // 1 + the speed upgrade's percentage / 100: how much faster than its plain speed it walks.
  float SpeedFactor() const;

  void SetCharacterConfig(CharacterConfig* config) { characterConfig = config; }
  void MoveToPosition(engine::Vector3 worldPosition, bool lookToBall, Callback callback = {});
  void StopMoving();
  void StopLookingToBall() { lookToBall = false; }
  float GetSpeed() const;
  bool walking() const { return IsRoutineRunning(currentMoveCoroutine); }

  // The destination kept on this character's side of the net.
  engine::Vector3 ClampToSide(engine::Vector3 worldPosition) const;
  // Turns the character's forward axis towards the ball, upright.
  void LookToBall();

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Walk(engine::Vector3 worldPosition, bool shouldLookToBall);
  float ArrivalDistance(float dt) const;
  void Animate(bool walk, float forward = 0, float right = 0);
};
