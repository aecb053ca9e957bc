/*
 * Collects input events from Push and from polled sources in one queue, and once a frame turns
 * them into the touch, mouse and key state that the static Input queries read. FrameBegin clears
 * the one-frame flags, polls, then offers each event to Apply. An event that Apply refuses stays
 * queued for the next frame, so a press and release that arrive together still show up in separate
 * frames.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

InputSystem::InputSystem() = default;

InputSystem::~InputSystem() {
  // The cache may by now belong to another engine's system, so it is cleared only when it points
  // here.
  if (last_ == this) {
    last_ = nullptr;
    lastEngine_ = nullptr;
  }
}

InputSystem* InputSystem::Get() {
  Engine& engine = Engine::Current();
  // The cached answer counts only for the engine it was taken from; once another engine is current
  // the lookup is made again.
  if (last_ && lastEngine_ == &engine) return last_;
  last_ = &engine.System<InputSystem>();
  lastEngine_ = &engine;
  return last_;
}

void InputSystem::AddSource(std::shared_ptr<InputSource> source) { sources_.push_back(std::move(source)); }
void InputSystem::RemoveSource(const std::shared_ptr<InputSource>& source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void InputSystem::Push(const InputEvent& e) {
  if (!acceptPushes) {
    if (refusedPush) refusedPush(e);
    return;
  }
  // FrameBegin raises the counter before it reads the queue, so an event pushed now belongs to the
  // next number. Polled events are read in the same call and are reported with frame_ itself.
  if (observer) observer(frame_ + 1, e);
  queue_.push_back(e);
}

void InputSystem::FrameBegin() {
  ++frame_;
  // Per-frame flags are cleared here rather than at the end of a frame, so what a frame saw
  // can still be read between frames.
  for (int i = 0; i < 3; ++i) mouseDown[i] = mouseUp[i] = false;
  for (int i = 0; i < static_cast<int>(KeyCode::Count); ++i) keyDown[i] = keyUp[i] = false;
  mouseScrollDelta = Vector2(0);
  double now = Engine::Current().time().unscaledTime;
  std::vector<InputEvent> polled;
  // Polled events join behind those pushed or held back earlier.
  for (auto& s : sources_) s->Poll(now, polled);
  for (auto& e : polled) {
    if (observer) observer(frame_, e);
    queue_.push_back(e);
  }

  // Touches that ended last frame leave; the rest start the frame stationary.
  touches.erase(std::remove_if(touches.begin(), touches.end(),
                               [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                touches.end());
  for (Touch& t : touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2(0);
    t.deltaTime = Engine::Current().time().unscaledDeltaTime;
  }
  // While input is off the events are dropped, not saved up, so switching it on again doesn't
  // replay old ones.
  if (!enabled) {
    queue_.clear();
    return;
  }
  // Events of one device keep their order; a device whose event must wait holds back only
  // its own later events.
  std::vector<std::pair<int, int>> blocked;
  // Each finger and each key is a device of its own, but the mouse is one as a whole. If a button
  // release must wait, a later mouse move waits behind it, while fingers and keys go on.
  auto device = [](const InputEvent& e) -> std::pair<int, int> {
    switch (e.kind) {
      case InputEvent::Kind::FingerDown: case InputEvent::Kind::FingerMove:
      case InputEvent::Kind::FingerUp: case InputEvent::Kind::FingerCancel: return {0, e.id};
      case InputEvent::Kind::MouseDown: case InputEvent::Kind::MouseUp: case InputEvent::Kind::MouseMove:
      case InputEvent::Kind::Scroll: return {1, 0};
      default: return {2, e.id};
    }
  };
  std::deque<InputEvent> kept;
  for (const InputEvent& e : queue_) {
    auto d = device(e);
    // The blocked test comes first so that Apply, which changes state, never runs for an event
    // whose device is already waiting.
    if (std::find(blocked.begin(), blocked.end(), d) != blocked.end() || !Apply(e)) {
      blocked.push_back(d);
      kept.push_back(e);
    }
  }
  queue_.swap(kept);
}

// True means the event is used up, which includes events that are ignored; returning false for
// those would hold them and their device in the queue for good.
bool InputSystem::Apply(const InputEvent& e) {
  auto find = [&](int id) -> Touch* {
    for (Touch& t : touches)
      if (t.fingerId == id) return &t;
    return nullptr;
  };
  auto btn = [&](int id) { return id >= 0 && id < 3; };
  switch (e.kind) {
    case InputEvent::Kind::FingerDown: {
      Touch* t = find(e.id);
      if (t) return false;  // same finger still ending: next frame
      Touch n;
      n.fingerId = e.id;
      n.position = n.rawPosition = e.position;
      n.phase = TouchPhase::Began;
      touches.push_back(n);
      return true;
    }
    case InputEvent::Kind::FingerMove: {
      Touch* t = find(e.id);
      if (!t) return true;
      if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
      // Several moves in one frame add up: from x 10 to 14 and then 20 the delta is 4 + 6 = 10.
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      // A touch that began this frame stays Began even when it moves, or the game would miss its
      // start.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      return true;
    }
    case InputEvent::Kind::FingerUp:
    case InputEvent::Kind::FingerCancel: {
      Touch* t = find(e.id);
      if (!t) return true;
      if (t->phase == TouchPhase::Began) return false;  // a touch lives at least one frame
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      t->phase = e.kind == InputEvent::Kind::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    }
    case InputEvent::Kind::MouseDown:
      mousePosition = e.position;
      if (!btn(e.id)) return true;
      // A press waits while this frame still shows a release of the same button, and a release
      // waits for a press likewise. Two quick clicks arriving at once are thus spread over four
      // frames: down, up, down, up.
      if (mouseUp[e.id]) return false;
      mouseHeld[e.id] = true;
      mouseDown[e.id] = true;
      return true;
    case InputEvent::Kind::MouseUp:
      mousePosition = e.position;
      if (!btn(e.id)) return true;
      if (mouseDown[e.id]) return false;
      if (!mouseHeld[e.id]) return true;
      mouseHeld[e.id] = false;
      mouseUp[e.id] = true;
      return true;
    case InputEvent::Kind::MouseMove:
      mousePosition = e.position;
      return true;
    case InputEvent::Kind::Scroll:
      // A scroll event carries its amount in `position`.
      mouseScrollDelta += e.position;
      return true;
    case InputEvent::Kind::KeyDown: {
      // The id indexes the key arrays, so it must stay below Count; 0 is KeyCode::None.
      if (e.id <= 0 || e.id >= static_cast<int>(KeyCode::Count)) return true;
      if (keyUp[e.id]) return false;
      // Repeated key-down events for a held key don't raise keyDown again.
      if (!keyHeld[e.id]) keyDown[e.id] = true;
      keyHeld[e.id] = true;
      return true;
    }
    case InputEvent::Kind::KeyUp: {
      if (e.id <= 0 || e.id >= static_cast<int>(KeyCode::Count)) return true;
      if (keyDown[e.id]) return false;
      if (!keyHeld[e.id]) return true;
      keyHeld[e.id] = false;
      keyUp[e.id] = true;
      return true;
    }
  }
  return true;
}

void InputSystem::FrameEnd() {}

int Input::touchCount() { return static_cast<int>(InputSystem::Get()->touches.size()); }
Touch Input::GetTouch(int index) {
  auto& t = InputSystem::Get()->touches;
  // A bad index gives a default Touch, whose finger id is 0 and phase Began, so callers should
  // check touchCount first.
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
const std::vector<Touch>& Input::touches() { return InputSystem::Get()->touches; }
bool Input::touchSupported() { return true; }
Vector2 Input::mousePosition() { return InputSystem::Get()->mousePosition; }
Vector2 Input::mouseScrollDelta() { return InputSystem::Get()->mouseScrollDelta; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && InputSystem::Get()->mouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && InputSystem::Get()->mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && InputSystem::Get()->mouseUp[b]; }
// Asking for KeyCode::None reads slot 0, which Apply never sets.
bool Input::GetKey(KeyCode k) { return InputSystem::Get()->keyHeld[static_cast<int>(k)]; }
bool Input::GetKeyDown(KeyCode k) { return InputSystem::Get()->keyDown[static_cast<int>(k)]; }
bool Input::GetKeyUp(KeyCode k) { return InputSystem::Get()->keyUp[static_cast<int>(k)]; }

}  // namespace engine
