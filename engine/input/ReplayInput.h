#pragma once
// Both ends of a replay at the input system: a recorder that hears every event as it joins the
// queue, with the frame that reads it, and a source that hands them back at the same frames.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Replay.h"

namespace engine {

class InputRecorder {
 public:
  ~InputRecorder() { Detach(); }
  // Records the current engine's input from now on.
  void Attach();
  void Detach();
  const std::vector<ReplayFrame>& frames() const { return frames_; }
  // The frames the current engine has begun.
  static uint64_t CurrentFrame();

 private:
  void Hear(uint64_t frame, const InputEvent& e);
  InputSystem* input_ = nullptr;
  std::vector<ReplayFrame> frames_;
};

class ReplayInput : public InputSource {
 public:
  explicit ReplayInput(std::vector<ReplayFrame> frames) : frames_(std::move(frames)) {}
  // Installs it as the current engine's only input: the platform's events are turned away.
  static std::shared_ptr<ReplayInput> Install(std::vector<ReplayFrame> frames);
  void Poll(double now, std::vector<InputEvent>& out) override;

 private:
  std::vector<ReplayFrame> frames_;
  size_t next_ = 0;
};

}  // namespace engine
