#pragma once
// Values over time for effects: a float curve (widths, sizes) and a colour gradient. Both are
// sampled at t in [0, 1], interpolate linearly between keys and clamp outside them; keys need
// not be given in order.
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

inline float Mix(float a, float b, float t) { return LerpUnclamped(a, b, t); }
inline Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }

template <class T>
class Keyframes {
 public:
  struct Key {
    float time;
    T value;
  };
  Keyframes() : Keyframes(Neutral()) {}
  Keyframes(T constant) : keys_{{0.0f, constant}} {}  // NOLINT: a plain value reads as a flat curve
  Keyframes(std::vector<Key> keys) : keys_(std::move(keys)) {
    keys_.erase(std::remove_if(keys_.begin(), keys_.end(), [](const Key& k) { return !std::isfinite(k.time); }), keys_.end());
    if (keys_.empty()) keys_.push_back({0.0f, Neutral()});
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  }
  static Keyframes Linear(T from, T to) { return Keyframes({{0.0f, from}, {1.0f, to}}); }

  T Evaluate(float t) const {
    if (!(t > keys_.front().time)) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    size_t i = 0;
    while (keys_[i + 1].time <= t) ++i;
    float span = keys_[i + 1].time - keys_[i].time;
    return span > 0 ? Mix(keys_[i].value, keys_[i + 1].value, (t - keys_[i].time) / span) : keys_[i].value;
  }
  const std::vector<Key>& keys() const { return keys_; }
  // What multiplies as "no change": 1, or opaque white.
  static T Neutral() {
    if constexpr (std::is_same_v<T, Color>)
      return Color(1, 1, 1, 1);
    else
      return T(1);
  }

 private:
  std::vector<Key> keys_;
};

using Curve = Keyframes<float>;
using Gradient = Keyframes<Color>;

}  // namespace engine
