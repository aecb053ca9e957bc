#pragma once
// A component: behaviour attached to a scene object, called by the engine at fixed moments.
// See engine/README.md for the order of the callbacks within a frame.
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& Object() const { return *object_; }
  SceneObject& gameObject() const { return *object_; }
  Transform& transform() const;  // inline below
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;  // inline below: asked of every component every frame
  bool destroyed() const { return destroyPending_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  // Lifecycle, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A call that reaches these empty ones is not made again: an override must never call them.
  virtual void FixedUpdate() { idleCalls_ |= kIdleFixedUpdate; }
  virtual void Update() { idleCalls_ |= kIdleUpdate; }
  virtual void LateUpdate() { idleCalls_ |= kIdleLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics callbacks, delivered after the step to the components of both objects.
  // A type that does not override one is marked by the first call, and is not called for it again.
  virtual void OnCollisionEnter(const Collision&) { idleContacts_ |= kIdleCollisionEnter; }
  virtual void OnCollisionStay(const Collision&) { idleContacts_ |= kIdleCollisionStay; }
  virtual void OnCollisionExit(const Collision&) { idleContacts_ |= kIdleCollisionExit; }
  virtual void OnTriggerEnter(Collider&) { idleContacts_ |= kIdleTriggerEnter; }
  virtual void OnTriggerStay(Collider&) { idleContacts_ |= kIdleTriggerStay; }
  virtual void OnTriggerExit(Collider&) { idleContacts_ |= kIdleTriggerExit; }
  static constexpr uint8_t kIdleCollisionEnter = 1, kIdleCollisionStay = 2, kIdleCollisionExit = 4,
                           kIdleTriggerEnter = 8, kIdleTriggerStay = 16, kIdleTriggerExit = 32;
  // The contact calls (kIdle... above) met and found not overridden.
  uint8_t idleContacts() const { return idleContacts_; }

  // The application gained or lost focus (window focus, or a phone app going to background).
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationPause(bool paused) {}

  // Does this type override Update/LateUpdate/FixedUpdate? Saves virtual calls per frame.
  virtual bool WantsUpdate() const { return true; }

  // A small number for the component's concrete type, given when it is attached (0 before).
  uint32_t typeId() const { return typeId_; }

 private:
  friend class SceneObject;
  friend class Engine;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyPending_ = false;
  bool destroyedCalled_ = false;
  unsigned long long order_ = 0;  // creation order, for stable callback order
  uint32_t typeId_ = 0;
  bool wantsUpdate_ = true;
  static constexpr uint8_t kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4;
  uint8_t idleCalls_ = 0;  // the kIdle... calls this type does not override
  uint8_t idleContacts_ = 0;
  uint8_t parked_ = 0;     // the kIdle... lists it was taken off while inactive, until it wakes
};

namespace detail {
uint32_t ComponentTypeId(const std::type_info& type);
// For each type asked for, what a component of each concrete type casts to: unknown yet, no,
// or the pointer offset that the first dynamic_cast found (fixed for a concrete type).
template <class T>
struct CastTable {
  static constexpr int32_t kUnknown = INT32_MIN, kNo = INT32_MIN + 1;
  static inline std::vector<int32_t> offsets;
};
}  // namespace detail

// dynamic_cast<T*> for attached components, answered from a table after the first time each
// concrete type is met: the look-ups by type run every frame.
template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  using Table = detail::CastTable<T>;
  const uint32_t id = c->typeId();
  if (id == 0) return dynamic_cast<T*>(c);
  auto& table = Table::offsets;
  if (id >= table.size()) table.resize(id + 1, Table::kUnknown);
  int32_t& offset = table[id];
  if (offset == Table::kUnknown) {
    T* t = dynamic_cast<T*>(c);
    offset = t ? static_cast<int32_t>(reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c)) : Table::kNo;
    return t;
  }
  if (offset == Table::kNo) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
inline Transform& Component::transform() const { return object_->transform(); }
inline bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && object_ && object_->activeInHierarchy();
}
template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return object_->GetComponentInParent<T>();
}
}  // namespace engine
