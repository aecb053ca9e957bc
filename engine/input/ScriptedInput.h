#pragma once
// A scripted input source for tests and the autoplay bot: press, drag and release as a finger
// (or the mouse) would, at chosen real times. Events land in the frame at or after their time.
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class ScriptedInput : public InputSource {
 public:
  // Installs a new scripted source in the current engine's input.
  static std::shared_ptr<ScriptedInput> Install();

  // Immediate events, delivered at the next frame (delay in real seconds from now).
  void Press(Vector2 position, int finger = 0, float delay = 0);
  void MoveTo(Vector2 position, int finger = 0, float delay = 0);
  void Release(int finger = 0, float delay = 0);
  void Release(Vector2 position, int finger, float delay);
  // Moves the finger to `to` over `seconds`, in even steps, one per frame at 60 fps.
  void DragTo(Vector2 from, Vector2 to, float seconds, int finger = 0, float delay = 0);
  // Press, drag and release: a whole swipe.
  void Swipe(Vector2 from, Vector2 to, float seconds, int finger = 0, float delay = 0);
  void Tap(Vector2 position, float holdSeconds = 0.05f, int finger = 0, float delay = 0);

  void MouseDown(Vector2 position, int button = 0, float delay = 0);
  void MouseMove(Vector2 position, float delay = 0);
  void MouseUp(Vector2 position, int button = 0, float delay = 0);
  void KeyPress(KeyCode key, float delay = 0);  // down, then up a frame later
  void KeyDown(KeyCode key, float delay = 0);
  void KeyUp(KeyCode key, float delay = 0);

  bool Idle() const { return pending_.empty(); }
  void Clear() { pending_.clear(); }
  // The finger's last scripted position.
  Vector2 lastPosition(int finger = 0) const;

  void Poll(double now, std::vector<InputEvent>& out) override;

 private:
  struct Timed {
    double at;
    unsigned long long seq;
    InputEvent e;
  };
  void Add(float delay, InputEvent e);
  double Now() const;
  std::vector<Timed> pending_;
  unsigned long long seq_ = 0;
  std::vector<std::pair<int, Vector2>> last_;
};

}  // namespace engine
