/*
 * Turns calls such as Swipe or Tap into timed events, which Poll hands over once their time has
 * come. Gestures are built from single events that all go through Add, where each gets a due time
 * and a sequence number. Time is the engine's unscaled time, or 0 without an engine.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<ScriptedInput> ScriptedInput::Install() {
  auto s = std::make_shared<ScriptedInput>();
  InputSystem::Get()->AddSource(s);
  return s;
}

double ScriptedInput::Now() const { return Engine::HasCurrent() ? Engine::Current().time().unscaledTime : 0.0; }

void ScriptedInput::Add(float delay, InputEvent e) {
  // A negative delay counts as zero, so nothing is scheduled in the past.
  pending_.push_back({Now() + std::max(0.0f, delay), ++seq_, e});
  if (e.kind == InputEvent::Kind::FingerDown || e.kind == InputEvent::Kind::FingerMove) {
    // The position is remembered when the event is scheduled, not when it is delivered. A Release
    // without a position therefore lifts at the end of a drag scripted just before it, even while
    // that drag is still pending.
    for (auto& [id, p] : last_)
      if (id == e.id) {
        p = e.position;
        return;
      }
    last_.push_back({e.id, e.position});
  }
}

Vector2 ScriptedInput::lastPosition(int finger) const {
  for (auto& [id, p] : last_)
    if (id == finger) return p;
  return Vector2(0);
}

void ScriptedInput::Press(Vector2 p, int f, float d) { Add(d, {InputEvent::Kind::FingerDown, f, p}); }
void ScriptedInput::MoveTo(Vector2 p, int f, float d) { Add(d, {InputEvent::Kind::FingerMove, f, p}); }
void ScriptedInput::Release(int f, float d) { Add(d, {InputEvent::Kind::FingerUp, f, lastPosition(f)}); }
void ScriptedInput::Release(Vector2 p, int f, float d) { Add(d, {InputEvent::Kind::FingerUp, f, p}); }

void ScriptedInput::DragTo(Vector2 from, Vector2 to, float seconds, int f, float d) {
  // 0.25 seconds gives 15 steps; zero seconds still gives one, landing on the target. The start
  // point is never sent, since i begins at 1.
  int steps = std::max(1, static_cast<int>(std::ceil(seconds * 60.0f)));
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps;
    MoveTo(from + (to - from) * t, f, d + seconds * t);
  }
}

void ScriptedInput::Swipe(Vector2 from, Vector2 to, float seconds, int f, float d) {
  Press(from, f, d);
  // The drag starts a frame after the press, and the release follows a frame after the last move.
  // For 0.25 seconds at 60 fps: press at 0, moves from 2/60 to 16/60, release at 17/60.
  DragTo(from, to, seconds, f, d + 1.0f / 60.0f);
  Release(to, f, d + seconds + 2.0f / 60.0f);
}

void ScriptedInput::Tap(Vector2 p, float hold, int f, float d) {
  Press(p, f, d);
  Release(p, f, d + hold);
}

void ScriptedInput::MouseDown(Vector2 p, int b, float d) { Add(d, {InputEvent::Kind::MouseDown, b, p}); }
void ScriptedInput::MouseMove(Vector2 p, float d) { Add(d, {InputEvent::Kind::MouseMove, 0, p}); }
void ScriptedInput::MouseUp(Vector2 p, int b, float d) { Add(d, {InputEvent::Kind::MouseUp, b, p}); }
void ScriptedInput::KeyDown(KeyCode k, float d) { Add(d, {InputEvent::Kind::KeyDown, static_cast<int>(k), {}}); }
void ScriptedInput::KeyUp(KeyCode k, float d) { Add(d, {InputEvent::Kind::KeyUp, static_cast<int>(k), {}}); }
void ScriptedInput::KeyPress(KeyCode k, float d) {
  KeyDown(k, d);
  KeyUp(k, d);  // held-over by the input system to the next frame
}

void ScriptedInput::Poll(double now, std::vector<InputEvent>& out) {
  // The sequence number breaks ties, so events due at the same time keep their scripted order,
  // such as a key's down before its up.
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const Timed& a, const Timed& b) { return a.at < b.at || (a.at == b.at && a.seq < b.seq); });
  size_t n = 0;
  // A small tolerance so an event scheduled for "this frame" is not held back by rounding.
  while (n < pending_.size() && pending_[n].at <= now + 1e-6) {
    out.push_back(pending_[n].e);
    ++n;
  }
  // The due events form a prefix after the sort, so one erase removes exactly those delivered.
  pending_.erase(pending_.begin(), pending_.begin() + n);
}

}  // namespace engine
