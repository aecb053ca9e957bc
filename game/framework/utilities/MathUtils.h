#pragma once
// Blend curves for hand-made eases.

namespace ZelkUtils {

struct MathUtils {
  // Ease-in-out that overshoots less than a smoothstep: 0 at t = 0, 0.8 at t = 1.
  static constexpr float BezierBlend(float t) { return t * t * (3.0f - 2.2f * t); }
  static constexpr float BezierBlendDerivative(float t) { return 6.0f * t * (1.0f - t); }
};

}  // namespace ZelkUtils
