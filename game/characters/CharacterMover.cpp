/*
 * Walks a character in a straight line with a routine that takes one step per frame.
 * MoveToPosition stops the walk in progress, stores the new callback, clamps the target to the
 * character's half and starts Walk, which steps until the target is within the arrival distance,
 * places the character there and calls back. A walk that is refused, or asked for once the ball
 * has scored, does not start and so never calls back.
 */
#include "game/characters/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/cards/CharacterDataSO.h"
#include "game/characters/CharacterConfig.h"
#include "game/match/BallBehaviour.h"

namespace {

engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

// Near-zero vectors give zero instead of a division that could yield NaN and spoil the position.
engine::Vector3 DirectionOrZero(engine::Vector3 v) {
  float len = glm::length(v);
  return len > 1e-6f ? v / len : engine::Vector3(0);
}

bool BallHasScored() { return BallBehaviour::instance && BallBehaviour::instance->Scored(); }

}  // namespace

void CharacterMover::Start() { _speed = GetSpeed(); }

float CharacterMover::GetSpeed() const {
  // Stays -1 when the matching data is missing, which fails the test below just as zero, NaN or
  // infinity does, so the fallback is used.
  float speed = -1;
  if (isPlayer && _charData) speed = _charData->GetAgilityValue();
  if (!isPlayer && characterConfig) speed = characterConfig->GetAgilityValue();
  if (speed > 0 && std::isfinite(speed)) return speed;
  // A character that could never arrive would wait for its ball for ever.
  engine::Console::Warning(fmt::format("CharacterMover on '{}': no usable agility ({}); walking at {} m/s", Object().name(),
                                       speed, kFallbackSpeed));
  return kFallbackSpeed;
}

// The user plays at negative z, the opponent at positive z. With the default limits a user sent to
// z 0.2 goes to -0.6, and an opponent sent to -1 goes to 0.6.
engine::Vector3 CharacterMover::ClampToSide(engine::Vector3 p) const {
  if (isPlayer)
    p.z = std::min(p.z, maxMovementZAxisPlayer);
  else
    p.z = std::max(p.z, maxMovementZAxisEnemy);
  return p;
}

void CharacterMover::MoveToPosition(engine::Vector3 worldPosition, bool look, Callback callback) {
  // Stopped before the callback is replaced, so the old walk cannot report its arrival to the new
  // caller.
  StopMoving();
  onCharacterInPosition = callback;
  // With NaN the distance test in Walk would fail every frame and the walk would never end.
  if (!std::isfinite(worldPosition.x) || !std::isfinite(worldPosition.y) || !std::isfinite(worldPosition.z)) {
    engine::Console::Warning(fmt::format("CharacterMover on '{}': a walk to a point that is not a number was refused", Object().name()));
    return;
  }
  worldPosition = ClampToSide(worldPosition);
  if (BallHasScored()) return;
  currentMoveCoroutine = StartRoutine(Walk(worldPosition, look));
}

void CharacterMover::StopMoving() {
  StopRoutine(currentMoveCoroutine);
  Animate(false);
}

void CharacterMover::Animate(bool walk, float forward, float right) {
  engine::Animator* a = animator.Get();
  if (!a) return;
  a->SetBool("walk", walk);
  if (walk) {
    a->SetFloat("speedForward", forward);
    a->SetFloat("speedRight", right);
  }
}

// The speed upgrade's percentage makes the walk itself that much quicker (the opponent's is zero).
float CharacterMover::SpeedFactor() const { return 1 + std::max(0.0f, activeUpgrade.speedIncreasePercentage) / 100.0f; }

// Without an upgrade this is two frames' steps: at 4 m/s and 0.02 s the step is 0.08 and the
// window 0.16, so a step cannot jump past the target.
float CharacterMover::ArrivalDistance(float dt) const {
  // The arrival window as the design has it; the step's own speed-up is SpeedFactor().
  return dt * 2 * _speed * (1 + activeUpgrade.speedIncreasePercentage);
}

void CharacterMover::LookToBall() {
  if (!BallBehaviour::getBallPosition) return;
  engine::Vector3 d = Flat(BallBehaviour::getBallPosition() - transform().position());
  // A ball straight overhead gives no direction, so the last rotation is kept.
  if (glm::length(d) < 1e-4f) return;
  transform().SetRotation(engine::LookRotation(d));
}

engine::Routine CharacterMover::Walk(engine::Vector3 destination, bool shouldLookToBall) {
  lookToBall = shouldLookToBall;
  _speed = GetSpeed();
  Animate(true, 1, 0);
  engine::Vector3 direction = DirectionOrZero(Flat(destination - transform().position()));
  if (glm::length(direction) > 0) transform().SetRotation(engine::LookRotation(direction));
  float distanceThreshold = ArrivalDistance(engine::Time::deltaTime());
  while (true) {
    engine::Vector3 position = transform().position();
    float d = glm::length(Flat(destination - position));
    if (d <= distanceThreshold) break;
    float dt = engine::Time::deltaTime();
    distanceThreshold = ArrivalDistance(dt);
    direction = DirectionOrZero(Flat(destination - position));
    transform().SetPosition(position + direction * _speed * SpeedFactor() * dt);
    if (lookToBall) LookToBall();
    engine::Vector3 forward = Flat(transform().forward());
    // Rounding can push the dot product just past 1, where acos returns NaN.
    float cosA = engine::Clamp(glm::dot(DirectionOrZero(forward), direction), -1.0f, 1.0f);
    float a = std::acos(cosA);
    // Walking the way it faces gives forward 1 and right 0; walking straight backwards gives
    // forward -1.
    Animate(true, std::cos(a), std::sin(a));
    co_await engine::Wait::NextFrame();
  }
  if (lookToBall) LookToBall();
  Animate(false);
  if (glm::length(destination) > 0) transform().SetPosition(destination);
  // A copy: the callback may start the next walk, which replaces it.
  Callback arrived = onCharacterInPosition;
  if (arrived) arrived();
  co_await engine::Wait::NextFrame();
}
