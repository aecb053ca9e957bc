#pragma once
// Pointers, touches with phases, mouse buttons, keys and the back key. Positions are screen
// pixels with the origin at the bottom-left corner, y up.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  Vector2 rawPosition{0, 0};
  Vector2 deltaPosition{0, 0};
  float deltaTime = 0;
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
  None = 0, Escape, Space, Return, Backspace, Tab,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, LeftControl, Plus, Minus,
  Count
};

// A raw input event as a source reports it.
struct InputEvent {
  enum class Kind { FingerDown, FingerMove, FingerUp, FingerCancel, MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, Scroll };
  Kind kind = Kind::MouseMove;
  int id = 0;  // finger id, mouse button (0 left, 1 right, 2 middle) or key code
  Vector2 position{0, 0};
};

class InputSystem;

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Hands over the events due at this frame; `now` is the engine's real time.
  virtual void Poll(double now, std::vector<InputEvent>& out) = 0;
};

class InputSystem : public EngineSystem {
 public:
  InputSystem();
  ~InputSystem() override;
  static InputSystem* Get();  // of the current engine; created on first use

  void AddSource(std::shared_ptr<InputSource> source);
  void RemoveSource(const std::shared_ptr<InputSource>& source);
  void Push(const InputEvent& e);  // from a platform pump

  // Frames begun so far: events pushed now are read by frame `frame() + 1`.
  uint64_t frame() const { return frame_; }
  // Hears every event as it joins the queue, with the frame that reads it (a recorder).
  std::function<void(uint64_t frame, const InputEvent&)> observer;
  // Off while a replay plays: the platform's events go to `refusedPush`, not to the game.
  bool acceptPushes = true;
  std::function<void(const InputEvent&)> refusedPush;

  void FrameBegin() override;
  void FrameEnd() override;

  // State read by Input.
  std::vector<Touch> touches;
  Vector2 mousePosition{0, 0};
  Vector2 mouseScrollDelta{0, 0};
  bool mouseHeld[3] = {false, false, false};
  bool mouseDown[3] = {false, false, false};
  bool mouseUp[3] = {false, false, false};
  bool keyHeld[static_cast<int>(KeyCode::Count)] = {};
  bool keyDown[static_cast<int>(KeyCode::Count)] = {};
  bool keyUp[static_cast<int>(KeyCode::Count)] = {};
  bool enabled = true;

 private:
  // The last answer of Get (asked by every input query), forgotten when this system goes.
  static inline const Engine* lastEngine_ = nullptr;
  static inline InputSystem* last_ = nullptr;
  bool Apply(const InputEvent& e);  // false: must wait for the next frame
  std::vector<std::shared_ptr<InputSource>> sources_;
  std::deque<InputEvent> queue_;
  std::vector<int> endedIds_;
  uint64_t frame_ = 0;
};

class Input {
 public:
  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  static bool touchSupported();
  static Vector2 mousePosition();
  static Vector2 mouseScrollDelta();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // The phone's back key; Escape on desktop.
  static bool backKeyDown() { return GetKeyDown(KeyCode::Escape); }
};

}  // namespace engine
