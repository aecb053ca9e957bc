/*
 * Runs an animator controller on a scene object: it advances the state machine, poses the bound
 * nodes and calls the handlers registered for clip events. Setting a controller binds it to the
 * object's nodes and then restarts parameters and machine. Advance does the work of each step and
 * leaves handlers until last, because they may change or destroy the animator.
 */
#include "engine/anim/Animator.h"

#include <exception>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/data/DataReader.h"

namespace engine {

void Animator::Awake() { AnimatorSystem::Get()->Add(this); }

void Animator::OnDestroy() {
  // The system is reached only while an engine exists, since this can also run during shutdown.
  if (Engine::HasCurrent()) AnimatorSystem::Get()->Remove(this);
}

void Animator::OnEnable() {
  // Coming back after being switched off starts the machine again, as a fresh model would.
  if (enabledBefore_) Restart();
  enabledBefore_ = true;
}

bool Animator::LoadController(const std::string& relativePath) {
  try {
    SetController(AnimatorController::Load(relativePath));
    return true;
  } catch (const DataError& e) {
    Console::Error(std::string("Animator on '") + Object().name() + "': cannot use its controller: " + e.what());
  }
  // A failed load also drops the previous controller, after which Advance does nothing.
  SetController(nullptr);
  return false;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  binding_.Bind(controller_.get(), Object());
  Restart();
}

// Repeats only the node binding; the current state and parameters carry on.
void Animator::Rebind() { binding_.Bind(controller_.get(), Object()); }

void Animator::Restart() {
  parameters_.SetOwnerName(Object().name());
  parameters_.Reset(controller_.get());
  machine_.Reset(controller_.get(), &parameters_);
  fired_.clear();
}

void Animator::Play(const std::string& state, float normalizedTime) {
  // A missing controller is treated like an unknown state: a warning and no change.
  int s = controller_ ? controller_->FindState(state) : -1;
  if (s < 0) {
    Console::Warning("Animator on '" + Object().name() + "': no state named '" + state + "' to play");
    return;
  }
  machine_.Play(s, normalizedTime);
}

void Animator::CrossFade(const std::string& state, float durationSeconds, float normalizedTime) {
  int s = controller_ ? controller_->FindState(state) : -1;
  if (s < 0) {
    Console::Warning("Animator on '" + Object().name() + "': no state named '" + state + "' to cross-fade to");
    return;
  }
  machine_.CrossFade(s, durationSeconds, normalizedTime);
}

void Animator::OnEvent(const std::string& eventName, AnimationEventHandler handler, Component* owner) {
  if (!handler) return;
  // hasOwner is stored separately because an empty reference alone could mean either no owner or
  // one that has since gone.
  handlers_[eventName].push_back({std::move(handler), Ref<Component>(owner), owner != nullptr});
}

void Animator::RemoveEventHandler(const std::string& eventName, const AnimationEventHandler& handler) {
  auto it = handlers_.find(eventName);
  if (it == handlers_.end()) return;
  auto& list = it->second;
  for (auto h = list.begin(); h != list.end(); ++h) {
    // Removes one registration per call, so a handler added twice must be removed twice.
    if (h->handler == handler) {
      list.erase(h);
      return;
    }
  }
}

void Animator::Advance(float seconds) {
  if (!controller_) return;
  // Keep the controller alive even if a handler swaps it while its events run.
  std::shared_ptr<const AnimatorController> keep = controller_;
  fired_.clear();
  machine_.Advance(static_cast<double>(seconds) * speed_, fired_);
  if (machine_.TakeFreezeRequest()) binding_.Freeze();
  float weight = 1;
  machine_.Mix(destination_, source_, weight);
  const bool everyNode = !Application::isHeadless();
  binding_.Evaluate(destination_, source_, weight, machine_.sourceFrozen(), everyNode);
  binding_.Apply(everyNode);
  if (!fired_.empty()) Dispatch(fired_);
}

void Animator::Dispatch(const std::vector<FiredEvent>& fired) {
  // Everything is copied out before any handler runs, since a handler may swap the controller or
  // restart the machine, which clears the list passed in.
  std::vector<AnimationEvent> events;
  events.reserve(fired.size());
  for (const FiredEvent& f : fired) {
    const AnimationClip& clip = *controller_->clips[f.clip];
    const AnimationEventDef& def = clip.events[f.event];
    events.push_back({def.name, def.stringParameter, def.floatParameter, def.intParameter, clip.name,
                      controller_->states[f.state].name, def.time});
  }
  Ref<Animator> self(this);
  for (const AnimationEvent& e : events) {
    if (!self) return;
    auto it = handlers_.find(e.name);
    if (it == handlers_.end()) continue;
    // Handlers may add or remove registrations while this list runs; such changes apply from the
    // next event.
    std::vector<Handler> snapshot = it->second;
    for (const Handler& h : snapshot) {
      if (!self) return;
      if (h.hasOwner) {
        Component* owner = h.owner.Get();
        // A disabled owner is only skipped. Its handler stays registered and is called again once
        // the owner is enabled.
        if (!owner || owner->destroyed() || !owner->isActiveAndEnabled()) continue;
      }
      // One failing handler is logged and the remaining ones still run.
      try {
        h.handler(e);
      } catch (const std::exception& ex) {
        Console::Error("Animation event '" + e.name + "' on '" + Object().name() + "': handler failed: " + ex.what());
      }
    }
  }
  // Forget handlers whose owners are gone.
  for (auto& [name, list] : handlers_)
    std::erase_if(list, [](const Handler& h) { return h.hasOwner && !h.owner; });
}

}  // namespace engine
