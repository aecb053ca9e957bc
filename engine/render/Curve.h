#pragma once
// Value-over-time shapes for effects: a float curve (widths, sizes) and a colour gradient.
// Both are sampled at t in [0, 1] and clamp outside; keys need not be given in order.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Curve {
 public:
  struct Key {
    float time;
    float value;
  };
  Curve() : Curve(1.0f) {}
  Curve(float constant) : keys_{{0.0f, constant}} {}  // NOLINT: a number reads as a flat curve
  Curve(std::vector<Key> keys);
  static Curve Linear(float from, float to) { return Curve({{0.0f, from}, {1.0f, to}}); }

  float Evaluate(float t) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

class Gradient {
 public:
  struct Key {
    float time;
    Color color;
  };
  Gradient() : Gradient(Color(1, 1, 1, 1)) {}
  Gradient(Color constant) : keys_{{0.0f, constant}} {}  // NOLINT: a colour reads as a flat gradient
  Gradient(std::vector<Key> keys);
  static Gradient Linear(Color from, Color to) { return Gradient({{0.0f, from}, {1.0f, to}}); }

  Color Evaluate(float t) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
