/*
 * Turns touches and the mouse into pointer events on scene objects. Each frame FrameBegin
 * refreshes the UI, gathers one sample per pointer, retires pointers that have disappeared, and
 * passes the samples to Process, which raycasts and then runs hover, press, drag and release in
 * that order. State between frames is kept by pointer id in pointers_, hovered_ and overUI_.
 * Handlers can change or destroy objects, so targets are fetched again from their Refs between
 * events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
constexpr float kDoubleClickSeconds = 0.3f;

SceneObject* ParentOf(SceneObject* o) {
  Transform* p = o->transform().Parent();
  return p ? &p->Object() : nullptr;
}
bool Contains(const std::vector<Ref<SceneObject>>& chain, SceneObject* o) {
  for (auto& r : chain)
    if (r.Get() == o) return true;
  return false;
}
}  // namespace

EventSystem* EventSystem::Get() {
  UISystem::Get();
  return Engine::Current().GetSystem<EventSystem>();
}

// In pixels, growing with density: 10 at 160 dpi, 20 at 320, and never less than 10.
float EventSystem::dragThreshold() const { return 10.0f * std::max(1.0f, Screen::dpi() / 160.0f); }

const PointerEventData* EventSystem::pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

// Answers from the hit stored by Process, without a new raycast; an object destroyed since then no
// longer counts. The overload taking a position casts afresh.
bool EventSystem::IsPointerOverUI(int pointerId) {
  EventSystem* es = Get();
  auto it = es->overUI_.find(pointerId);
  return it != es->overUI_.end() && it->second.Alive();
}

bool EventSystem::IsPointerOverUI(Vector2 screenPosition) {
  return static_cast<bool>(UISystem::Get()->Raycast(screenPosition));
}

bool EventSystem::PrimaryPointerHeld() { return Input::touchCount() > 0 || Input::GetMouseButton(0); }

void EventSystem::FrameBegin() {
  // Cleared before the enabled test, so a disabled system reports no pointer over the UI.
  overUI_.clear();
  if (!enabled) return;
  UISystem::Get()->Refresh();
  std::vector<Sample> samples;
  for (const Touch& t : Input::touches()) {
    bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    samples.push_back({t.fingerId, t.position, t.phase == TouchPhase::Began, released});
  }
  Vector2 mouse = Input::mousePosition();
  bool mouseDown = Input::GetMouseButtonDown(0), mouseUp = Input::GetMouseButtonUp(0);
  // The mouse counts only once it has been used, so an idle cursor at the corner hovers nothing.
  if (mouseDown || mouseUp || Input::GetMouseButton(0) || mouse != lastMouse_) mouseSeen_ = true;
  lastMouse_ = mouse;
  if (mouseSeen_) samples.push_back({kMousePointerId, mouse, mouseDown, mouseUp});

  // A finger that vanished without an end (input reset) leaves cleanly.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    bool present = std::any_of(samples.begin(), samples.end(), [&](const Sample& s) { return s.id == it->first; });
    if (!present) {
      // Release comes before the hover update, so the pressed object gets its pointer-up and any
      // drag end before the exit events.
      if (it->second.isDown) Release(it->second, nullptr);
      UpdateHover(it->second, nullptr);
      hovered_.erase(it->first);
      it = pointers_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Sample& s : samples) Process(s);

  Vector2 scroll = Input::mouseScrollDelta();
  // Runs after Process, so pointerEnter is this frame's target, and the mouse entry already exists
  // because a seen mouse is always sampled.
  if (mouseSeen_ && scroll != Vector2(0)) {
    PointerEventData& e = pointers_[kMousePointerId];
    e.scrollDelta = scroll;
    Execute<IScrollHandler>(e.pointerEnter.Get(), [&](IScrollHandler& h) { h.OnScroll(e); });
  }
}

void EventSystem::Process(const Sample& s) {
  // Must be asked before the next line, which inserts the entry. A new pointer has no earlier
  // position, so its delta is zero instead of a jump.
  bool fresh = pointers_.find(s.id) == pointers_.end();
  PointerEventData& e = pointers_[s.id];
  e.pointerId = s.id;
  e.delta = fresh ? Vector2(0) : s.position - e.position;
  e.position = s.position;
  UIRaycastHit hit = UISystem::Get()->Raycast(s.position);
  SceneObject* over = hit ? &hit.graphic->Object() : nullptr;
  overUI_[s.id] = over;

  UpdateHover(e, over);
  // Press and release are separate tests, so a mouse click that starts and ends within one frame
  // still gets both, in order.
  if (s.pressed) Press(e, over);
  if (e.isDown) Drag(e);
  if (s.released) {
    Release(e, over);
    if (s.id != kMousePointerId) {
      // A finger that lifts leaves whatever it was over.
      UpdateHover(e, nullptr);
      hovered_.erase(s.id);
      pointers_.erase(s.id);
    }
  }
}

// Compares the old and new chains from the hit object up to the root, and notifies only the
// objects that differ. Moving between two children of one panel exits the first and enters the
// second, while the panel hears nothing.
void EventSystem::UpdateHover(PointerEventData& e, SceneObject* hit) {
  std::vector<Ref<SceneObject>>& old = hovered_[e.pointerId];
  std::vector<Ref<SceneObject>> chain;
  for (SceneObject* o = hit; o; o = ParentOf(o)) chain.emplace_back(o);
  e.pointerEnter = hit;
  for (auto& r : old)
    if (SceneObject* o = r.Get(); o && !Contains(chain, o))
      SendTo<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  for (auto& r : chain)
    if (SceneObject* o = r.Get(); o && !Contains(old, o))
      SendTo<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
  // Stored only now, since both loops above compare against the previous chain.
  hovered_[e.pointerId] = std::move(chain);
}

void EventSystem::Press(PointerEventData& e, SceneObject* hit) {
  float now = Time::unscaledTime();
  e.isDown = true;
  e.eligibleForClick = true;
  e.dragging = false;
  // Reset before the potential-drag handler runs below, so that handler can turn it off and let
  // the drag begin without the minimum distance.
  e.useDragThreshold = true;
  e.delta = Vector2(0);
  e.pressPosition = e.position;
  e.rawPointerPress = hit;
  SceneObject* press = Execute<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  // With no pointer-down handler, the press belongs to whoever would take the click, so Release
  // can still match the two.
  if (!press) press = FindHandler<IPointerClickHandler>(hit);
  // Reads the previous press before the lines below overwrite it. Presses on one object at 1.0 s
  // and 1.2 s count 2; another at 1.6 s starts again at 1.
  e.clickCount = (press && press == e.pointerPress.Get() && now - e.pressTime < kDoubleClickSeconds) ? e.clickCount + 1 : 1;
  e.pressTime = now;
  e.pointerPress = press;
  // Chosen once at the press, so the drag stays with this object even when the pointer leaves it.
  e.pointerDrag = FindHandler<IDragHandler>(hit);
  if (SceneObject* d = e.pointerDrag.Get())
    SendTo<IInitializePotentialDragHandler>(d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::Drag(PointerEventData& e) {
  SceneObject* drag = e.pointerDrag.Get();
  if (!drag) return;
  if (!e.dragging) {
    if (e.useDragThreshold && glm::length(e.position - e.pressPosition) < dragThreshold()) return;
    e.dragging = true;
    SendTo<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
  }
  // Once dragging, the press is over for whatever took it (a button under a scrolled list).
  if (SceneObject* press = e.pointerPress.Get(); press && press != e.pointerDrag.Get()) {
    SendTo<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    e.eligibleForClick = false;
    // Clearing this makes the pointer-up go out once, and makes the next press count as a first
    // click.
    e.pointerPress = nullptr;
  }
  if (SceneObject* d = e.pointerDrag.Get()) SendTo<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(PointerEventData& e, SceneObject* hit) {
  if (!e.isDown) return;  // a mouse release whose press began outside our notice
  e.isDown = false;
  SceneObject* press = e.pointerPress.Get();
  if (press) SendTo<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  // A click needs the release to lead to the same object as the press: sliding off and letting go
  // cancels it, while sliding back first still clicks.
  SceneObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
  // Checked again because the pointer-up handler just called may have destroyed the object.
  if (press && press == clickTarget && e.eligibleForClick && e.pointerPress.Alive())
    SendTo<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  if (SceneObject* d = e.pointerDrag.Get(); d && e.dragging)
    SendTo<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  e.eligibleForClick = false;
  e.dragging = false;
  e.pointerDrag = nullptr;
  e.rawPointerPress = nullptr;
  // pointerPress stays for double-click counting; isDown tells whether it is live.
}

}  // namespace engine
