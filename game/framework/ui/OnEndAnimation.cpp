/*
 * Connects the ends of animations to code. OnStateExit looks up OnEndAnimation on the animator's
 * object and passes its event name, which selects an action stored by Register.
 * GenericAnimationEvents is separate and listens to the Animator directly.
 */
#include "game/framework/ui/OnEndAnimation.h"

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"

void OnEndAnimation::Register(const std::string& eventName, std::function<void()> action) {
  // Registering a name again replaces its earlier action.
  actions_[eventName] = std::move(action);
}

void OnEndAnimation::OnAnimationEnd(const std::string& eventName) {
  auto it = actions_.find(eventName);
  // An empty function counts as missing, since calling it would throw std::bad_function_call.
  if (it == actions_.end() || !it->second) {
    engine::Console::Warning("OnEndAnimation: no action named \"" + eventName + "\" on " + Object().name());
    return;
  }
  it->second();
}

void OnEndAnimationStateMachine::OnStateExit(engine::SceneObject& animatorObject) const {
  if (auto* end = animatorObject.GetComponent<OnEndAnimation>()) end->OnAnimationEnd(eventName);
}

void GenericAnimationEvents::Awake() {
  if (auto* animator = GetComponent<engine::Animator>())
    animator->OnEvent("DisableObject", engine::AnimationEventHandler::Bind<&GenericAnimationEvents::OnAnimationEvent>(this),
                      this);
}

void GenericAnimationEvents::OnAnimationEvent(const engine::AnimationEvent&) { DisableObject(); }

void GenericAnimationEvents::DisableObject() { Object().SetActive(false); }
