#pragma once
// What a camera shows: its pose and lens. Virtual cameras produce one; the brain blends two.
#include "engine/core/Math.h"

namespace engine {

struct CameraState {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
    CameraState s;
    s.position = glm::mix(a.position, b.position, t);
    s.rotation = glm::slerp(a.rotation, b.rotation, t);
    s.fieldOfView = LerpUnclamped(a.fieldOfView, b.fieldOfView, t);
    s.nearClipPlane = LerpUnclamped(a.nearClipPlane, b.nearClipPlane, t);
    s.farClipPlane = LerpUnclamped(a.farClipPlane, b.farClipPlane, t);
    return s;
  }
};

enum class BlendCurve { Cut, Linear, EaseInOut, EaseIn, EaseOut };

struct CameraBlend {
  BlendCurve curve = BlendCurve::EaseInOut;
  float duration = 2;  // seconds
  // The blend weight at `t` (0..1 of the duration).
  static float Evaluate(BlendCurve curve, float t);
};

}  // namespace engine
