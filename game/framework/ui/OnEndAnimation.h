#pragma once
// Named actions run when an animation state ends: the state's exit calls OnAnimationEnd with
// its event name on the animator object's OnEndAnimation.
#include <functional>
#include <map>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class OnEndAnimation : public engine::Component {
 public:
  bool WantsUpdate() const override { return false; }
  void Register(const std::string& eventName, std::function<void()> action);
  void OnAnimationEnd(const std::string& eventName);

 private:
  std::map<std::string, std::function<void()>> actions_;
};

// The animation-state side: its exit forwards the event name.
class OnEndAnimationStateMachine {
 public:
  std::string eventName;
  void OnStateExit(engine::SceneObject& animatorObject) const;
};

// Animation events for hiding an object at the end of a clip: an animator on the same object
// that raises "DisableObject" hides it.
class GenericAnimationEvents : public engine::Component {
 public:
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void DisableObject();

 private:
  void OnAnimationEvent(const engine::AnimationEvent& e);
};
