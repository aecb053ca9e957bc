#pragma once
// Turns this frame's touches and mouse into pointer events for the topmost UI object under
// each pointer: enter and exit (for the object and its ancestors), down and up to the object
// that handles the press, click when the release lands on the object that took the press,
// and begin-drag, drag and end-drag once a pointer has moved past the drag threshold. Events
// go to the nearest object up the hierarchy with an enabled handler, to every such handler on it.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventSystem : public EngineSystem {
 public:
  static EventSystem* Get();  // of the current engine (installs the UI systems)

  // Whether the pointer (a finger id, or kMousePointerId) is over a UI object that takes rays.
  static bool IsPointerOverUI(int pointerId);
  // Whether any UI object that takes rays lies under a screen point now.
  static bool IsPointerOverUI(Vector2 screenPosition);
  // Whether any finger is down or the primary mouse button is held.
  static bool PrimaryPointerHeld();

  float dragThreshold() const;  // pixels; 10 at 160 dpi, more on denser screens
  bool enabled = true;

  const PointerEventData* pointer(int pointerId) const;

  void FrameBegin() override;

  // Sends an event to the nearest object at or above `from` that handles it; returns that object.
  template <class Handler, class Fn>
  static SceneObject* Execute(SceneObject* from, Fn&& fn);
  template <class Handler>
  static SceneObject* FindHandler(SceneObject* from);
  // Sends to the handlers on `target` itself only.
  template <class Handler, class Fn>
  static void SendTo(SceneObject* target, Fn&& fn);

 private:
  struct Sample {
    int id;
    Vector2 position;
    bool pressed, released;
  };
  void Process(const Sample& s);
  void UpdateHover(PointerEventData& e, SceneObject* hit);
  void Press(PointerEventData& e, SceneObject* hit);
  void Release(PointerEventData& e, SceneObject* hit);
  void Drag(PointerEventData& e);
  std::map<int, PointerEventData> pointers_;
  std::map<int, std::vector<Ref<SceneObject>>> hovered_;
  std::map<int, Ref<SceneObject>> overUI_;  // what each pointer of this frame was over
  bool mouseSeen_ = false;
  Vector2 lastMouse_{0, 0};
};

}  // namespace engine

#include "engine/core/SceneObject.h"
#include "engine/core/Component.h"

namespace engine {

template <class Handler>
SceneObject* EventSystem::FindHandler(SceneObject* from) {
  for (SceneObject* o = from; o; o = o->transform().Parent() ? &o->transform().Parent()->Object() : nullptr)
    for (auto& c : o->components())
      if (!c->destroyed() && c->enabled() && ComponentCast<Handler>(c.get())) return o;
  return nullptr;
}

template <class Handler, class Fn>
SceneObject* EventSystem::Execute(SceneObject* from, Fn&& fn) {
  SceneObject* target = FindHandler<Handler>(from);
  if (target) SendTo<Handler>(target, fn);
  return target;
}

template <class Handler, class Fn>
void EventSystem::SendTo(SceneObject* target, Fn&& fn) {
  if (!target) return;
  Ref<SceneObject> alive(target);
  // Handlers may add components or destroy the object: walk a copy, skip what is gone.
  std::vector<Ref<Component>> handlers;
  for (auto& c : target->components())
    if (ComponentCast<Handler>(c.get())) handlers.emplace_back(c.get());
  for (auto& r : handlers) {
    Component* c = r.Get();
    if (c && !c->destroyed() && c->enabled() && alive) fn(*ComponentCast<Handler>(c));
  }
}

}  // namespace engine
