/*
 * Groups observed input events by frame, and feeds such groups back as an input source when the
 * same frame numbers come round. Recorded frames survive Detach, and a later Attach appends to
 * them.
 */
#include "engine/input/ReplayInput.h"

namespace engine {

void InputRecorder::Attach() {
  Detach();
  input_ = InputSystem::Get();
  // The observer holds a raw pointer to this recorder, so the recorder must not move before
  // Detach.
  input_->observer = [this](uint64_t frame, const InputEvent& e) { Hear(frame, e); };
}

void InputRecorder::Detach() {
  // The engine may be gone already; its input went with it.
  if (input_ && Engine::HasCurrent() && Engine::Current().GetSystem<InputSystem>() == input_) input_->observer = nullptr;
  input_ = nullptr;
}

uint64_t InputRecorder::CurrentFrame() {
  if (!Engine::HasCurrent()) return 0;
  const InputSystem* input = Engine::Current().GetSystem<InputSystem>();
  return input ? input->frame() : 0;
}

void InputRecorder::Hear(uint64_t frame, const InputEvent& e) {
  if (frames_.empty() || frames_.back().frame != frame) frames_.push_back({frame, {}});
  frames_.back().events.push_back(Replay::From(e));
}

std::shared_ptr<ReplayInput> ReplayInput::Install(std::vector<ReplayFrame> frames) {
  auto source = std::make_shared<ReplayInput>(std::move(frames));
  InputSystem* input = InputSystem::Get();
  input->acceptPushes = false;
  input->AddSource(source);
  return source;
}

void ReplayInput::Poll(double, std::vector<InputEvent>& out) {
  const uint64_t frame = InputSystem::Get()->frame();
  // Entries must be in ascending frame order. Frames already passed are dropped, not delivered
  // late: with entries 3 and 5 and a poll at 4, 3 is skipped and 5 waits.
  while (next_ < frames_.size() && frames_[next_].frame <= frame) {
    if (frames_[next_].frame == frame)
      for (const ReplayEvent& e : frames_[next_].events) out.push_back(Replay::To(e));
    ++next_;
  }
}

}  // namespace engine
