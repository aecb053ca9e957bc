#pragma once
// The user's character at the bonus stage: a swipe, while a kick may be taken, becomes the aim
// and starts the kick animation; the animation's contact frame sends the ball.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
struct AnimationEvent;
}  // namespace engine

class PongPlayer : public engine::Component {
 public:
  static constexpr const char* kServeTrigger = "serve";

  engine::Ref<engine::Animator> animator;
  engine::Vector3 attackAngle{0};
  float swipeDuration = 0;
  bool canAttack = false;

  // The aim of a swipe: x across from -1..1 to 0..1 (a little wider than the screen), y along.
  static engine::Vector2 AimOfSwipe(engine::Vector2 swipe);
  // The swipe (in screen widths, before the sensitivity) whose kick from `ballX` goes for the
  // ground point `point` of the barrel area: what a player's eye does, and the bot's.
  static engine::Vector2 SwipeTowards(engine::Vector3 point, float ballX);

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void OnSwipe(engine::Vector2 swipe, float duration);
  void PutToKick();
  void OnHitBallServing();
  void OnEndServing() {}

 private:
  void OnAnimationEvent(const engine::AnimationEvent& e);
};
