/*
 * Passes a component's enabled switch and routine calls on to the current Engine; switching and
 * stopping also work with no engine, but starting a routine on an active object needs one.
 */
#include "engine/core/Component.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"

namespace engine {

uint32_t detail::ComponentTypeId(const std::type_info& type) {
  static std::unordered_map<std::type_index, uint32_t> ids;
  // The size is read before the insert, so the first type gets 1 and 0 stays free for components
  // not yet attached.
  return ids.try_emplace(std::type_index(type), static_cast<uint32_t>(ids.size() + 1)).first->second;
}

const std::string& Component::name() const { return object_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // enabled_ is already set by now because ActivateComponent reads it before calling OnEnable.
  if (!Engine::HasCurrent() || destroyPending_) return;
  if (enabled)
    Engine::Current().ActivateComponent(this);
  else
    Engine::Current().DeactivateComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (destroyPending_ || !object_->activeInHierarchy()) {
    Console::Warning("A routine was not started because " + object_->name() + " is inactive");
    return {};
  }
  return Engine::Current().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) {
  if (handle && Engine::HasCurrent()) Engine::Current().routines().Stop(handle);
  handle = {};
}

void Component::StopAllRoutines() {
  if (Engine::HasCurrent()) Engine::Current().routines().StopAllOf(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
  return handle && Engine::HasCurrent() && Engine::Current().routines().IsRunning(handle);
}

}  // namespace engine
