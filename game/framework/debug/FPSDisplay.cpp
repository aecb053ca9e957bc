/*
 * Measures unscaled frame times and writes rates to text fields, in three independent components.
 * The global FPSDisplay keeps recent frames in a ring and sorts a copy for its summary; the other
 * two keep just a running sum or a smoothed value.
 */
#include "game/framework/debug/FPSDisplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace {

// Divides frames by total time instead of averaging rates: frames of 0.1 s and 0.01 s give 2 /
// 0.11, about 18, not 55. `count` must not exceed the list's size.
float RateOf(const std::vector<float>& sortedSlowestFirst, size_t count) {
  if (count == 0) return 0;
  float sum = std::accumulate(sortedSlowestFirst.begin(), sortedSlowestFirst.begin() + static_cast<std::ptrdiff_t>(count), 0.0f);
  return sum > 0 ? static_cast<float>(count) / sum : 0;
}

void Show(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

FPSDisplay::Summary FPSDisplay::Summarise(std::vector<float> frameTimes) {
  std::sort(frameTimes.begin(), frameTimes.end(), std::greater<float>());
  const size_t n = frameTimes.size();
  // Adding 9 or 99 rounds the division up, so even one frame fills each group; 4096 frames give
  // 410 and 41.
  return {RateOf(frameTimes, n), RateOf(frameTimes, (n + 9) / 10), RateOf(frameTimes, (n + 99) / 100)};
}

std::string FPSDisplay::Format(float rate) { return fmt::format("{:04.1f}", rate); }

void FPSDisplay::Awake() { frames_.reserve(kKeptFrames); }

void FPSDisplay::Add(float dt) {
  if (frames_.size() < kKeptFrames) {
    frames_.push_back(dt);
    return;
  }
  // Overwrites the oldest entry. The ring's order does not matter to Summarise, which sorts its
  // own copy.
  frames_[next_] = dt;
  next_ = (next_ + 1) % kKeptFrames;
}

void FPSDisplay::Update() {
  if (engine::Time::time() < 1) return;
  const float dt = engine::Time::unscaledDeltaTime();
  // Skips empty frames, which would otherwise divide by zero in 1 / dt.
  if (dt <= 0) return;
  sinceShown_ += dt;
  if (sinceShown_ >= 0.25f) {
    sinceShown_ = 0;
    Show(fpsValue, Format(1 / dt));
  }
  Add(dt);
  sinceSummary_ += dt;
  if (sinceSummary_ >= 1) {
    sinceSummary_ = 0;
    Summary s = Summarise(frames_);
    Show(averageValue, Format(s.average));
    Show(tenPercentValue, Format(s.tenPercent));
    Show(onePercentValue, Format(s.onePercent));
  }
}

void HC_FpsCounter::Awake() {
  // A child lives as long as its root, which decides for itself.
  if (!Object().transform().Parent()) engine::DontDestroyOnLoad(&Object());
  if (!text) text = Object().GetComponent<engine::Text>();
}

void HC_FpsCounter::Update() {
  ++frames_;
  sum_ += engine::Time::unscaledDeltaTime();
  if (sum_ > 1) {
    // Divides by the real span, which overshoots a second: 61 frames in 1.01 s show as 60.
    Show(text, fmt::format("{:02.0f}", frames_ / sum_));
    frames_ = 0;
    sum_ = 0;
  }
}

namespace Tarnel::Utilities {

std::string FPSDisplay::Format(float smoothedSeconds) {
  return fmt::format("{:.1f} ms ({:.0f} fps)", smoothedSeconds * 1000, smoothedSeconds > 0 ? 1 / smoothedSeconds : 0.0f);
}

void FPSDisplay::Awake() {
  if (!text) text = Object().GetComponent<engine::Text>();
}

void FPSDisplay::Update() {
  // Closes a tenth of the gap each frame. Starting from 0, the readout shows too short a time at
  // first and needs about 22 steady frames to cover 90% of the way.
  d_ += (engine::Time::unscaledDeltaTime() - d_) * 0.1f;
  Show(text, Format(d_));
}

}  // namespace Tarnel::Utilities
