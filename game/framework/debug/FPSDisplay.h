#pragma once
// Frame-rate readouts. FPSDisplay shows the current rate and, every second, the mean, the slowest
// tenth's and the slowest hundredth's rates over the latest frames (at most kKeptFrames of them,
// so a long session neither grows the list nor slows the sort). Tarnel::Utilities::FPSDisplay is
// the one-line smoothed readout; HC_FpsCounter the whole frames of the last second.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class FPSDisplay : public engine::Component {
 public:
  static constexpr size_t kKeptFrames = 4096;
  struct Summary {
    float average = 0, tenPercent = 0, onePercent = 0;
  };

  engine::Ref<engine::Text> fpsValue, averageValue, tenPercentValue, onePercentValue;

  // The three rates of a list of frame times (seconds): count / sum over all of them, over the
  // slowest ceil(n / 10) and over the slowest ceil(n / 100).
  static Summary Summarise(std::vector<float> frameTimes);
  // "00.0": at least two digits before the point.
  static std::string Format(float rate);

  void Awake() override;
  void Update() override;
  const std::vector<float>& frameTimes() const { return frames_; }

 private:
  void Add(float dt);
  std::vector<float> frames_;  // a ring once full: next_ is the oldest
  size_t next_ = 0;
  float sinceShown_ = 0, sinceSummary_ = 0;
};

class HC_FpsCounter : public engine::Component {
 public:
  engine::Ref<engine::Text> text;

  void Awake() override;
  void Update() override;

 private:
  int frames_ = 0;
  float sum_ = 0;
};

namespace Tarnel::Utilities {

class FPSDisplay : public engine::Component {
 public:
  engine::Ref<engine::Text> text;

  // "{0:0.0} ms ({1:0.} fps)" of a smoothed frame time.
  static std::string Format(float smoothedSeconds);

  void Awake() override;
  void Update() override;
  float smoothed() const { return d_; }

 private:
  float d_ = 0;
};

}  // namespace Tarnel::Utilities
