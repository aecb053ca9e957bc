#pragma once
// Sits with a court character's animator and hands the clips' contact and serve events to the
// character: OnAttackHitBall, OnHitBallServing and OnEndServing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
struct AnimationEvent;
}
class CharacterBehaviour;

class CharacterAnimationEventsListener : public engine::Component {
 public:
  engine::Ref<CharacterBehaviour> characterBehaviour;

  void Awake() override;
  bool WantsUpdate() const override { return false; }

  void OnAttackHitBall();
  void OnHitBallServing();
  void OnEndServing();

 private:
  void Relay(const engine::AnimationEvent& e);
};
