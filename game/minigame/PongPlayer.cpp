/*
 * Turns one swipe into one kick. PutToKick arms the player and enables input; OnSwipe disarms it,
 * stores the aim and triggers the animation, whose contact event then raises onPlayerHitBall.
 * attackAngle and swipeDuration carry the swipe across that wait.
 */
#include "game/minigame/PongPlayer.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"
#include "game/minigame/PongController.h"

namespace {
using Self = PongPlayer;
using D0 = engine::Delegate<void()>;
using Swipe = engine::Delegate<void(engine::Vector2, float)>;
}  // namespace

// No sideways movement gives 0.5, the middle; a swipe.x of 0.5 gives 0.8, and about 0.83 already
// reaches the edge at 1. A downward swipe counts as 0 along.
engine::Vector2 PongPlayer::AimOfSwipe(engine::Vector2 swipe) {
  return {std::clamp((1 + 1.2f * swipe.x) * 0.5f, 0.0f, 1.0f), std::clamp(swipe.y, 0.0f, 1.0f)};
}

// Undoes AimOfSwipe: an ax of 0.8 gives back 0.5. The result is not clamped, so a point outside
// the court yields a swipe that AimOfSwipe then cuts to the edge. The court's width and height
// must not be zero.
engine::Vector2 PongPlayer::SwipeTowards(engine::Vector3 point, float ballX) {
  const engine::Rect& court = PongController::courtBounds;
  const float ax = (point.x - ballX - court.xMin()) / court.width;
  const float ay = (point.z - court.yMin()) / court.height;
  return {(2 * ax - 1) / 1.2f, ay};
}

void PongPlayer::Awake() {
  InputManager::onSwipe += Swipe::Bind<&Self::OnSwipe>(this);
  PongController::PutToKick += D0::Bind<&Self::PutToKick>(this);
  canAttack = false;
  if (engine::Animator* a = animator.Get()) {
    a->OnEvent("OnHitBallServing", engine::AnimationEventHandler::Bind<&Self::OnAnimationEvent>(this), this);
    // Restarts the controller, so the character stands in its idle pose whatever it did before.
    engine::SceneObject& o = a->Object();
    if (o.activeSelf()) {
      o.SetActive(false);
      o.SetActive(true);
    }
  }
}

void PongPlayer::OnDestroy() {
  InputManager::onSwipe -= Swipe::Bind<&Self::OnSwipe>(this);
  PongController::PutToKick -= D0::Bind<&Self::PutToKick>(this);
}

void PongPlayer::PutToKick() {
  canAttack = true;
  InputManager::RaiseSetEnable(true);
}

void PongPlayer::OnSwipe(engine::Vector2 swipe, float duration) {
  if (!canAttack) return;
  // Cleared at once, so a second swipe during the animation cannot replace the stored aim.
  canAttack = false;
  InputManager::RaiseSetEnable(false);
  const engine::Vector2 aim = AimOfSwipe(swipe);
  attackAngle = engine::Vector3(aim.x, aim.y, 0);
  swipeDuration = duration;
  if (engine::Animator* a = animator.Get())
    a->SetTrigger(kServeTrigger);
  else
    OnHitBallServing();  // no animation to wait for
}

void PongPlayer::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.name == "OnHitBallServing") OnHitBallServing();
}

void PongPlayer::OnHitBallServing() {
  GlobalManager::onPlayerHitBall.Trigger(engine::Vector2(attackAngle.x, attackAngle.y), swipeDuration);
}
