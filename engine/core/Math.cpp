/*
 * Turns directions into quaternions and quaternions into angles, with fixed answers for degenerate
 * input.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quaternion LookRotation(Vector3 dir, Vector3 up) {
  float len = glm::length(dir);
  if (len < 1e-6f || !std::isfinite(len)) return Quaternion(1, 0, 0, 0);
  Vector3 f = dir / len;
  Vector3 r = glm::cross(up, f);
  // A dir parallel to up gives no right vector, so world z stands in for up; if dir lies along z
  // too, x is taken.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, 1), f);
  if (glm::length(r) < 1e-6f) r = Vector3(1, 0, 0);
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Vector3 ToEulerDegrees(Quaternion q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto M = [&](int r, int c) { return m[c][r]; };
  float sx = -M(1, 2);
  sx = std::max(-1.0f, std::min(1.0f, sx));
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(M(0, 2), M(2, 2));
    z = std::atan2(M(1, 0), M(1, 1));
  } else {
    // Near 90 degrees of pitch, yaw and roll turn about the same axis, so yaw takes the whole turn
    // and roll is 0.
    y = std::atan2(-M(2, 0), M(0, 0));
    z = 0;
  }
  return Vector3(x, y, z) * kRad2Deg;
}

float AngleDegrees(Quaternion a, Quaternion b) {
  // q and -q are the same rotation, hence the abs; the min keeps rounding errors out of acos.
  float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
  return 2.0f * std::acos(d) * kRad2Deg;
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = AngleDegrees(from, to);
  if (angle <= 1e-4f) return to;
  float t = std::min(1.0f, maxDegrees / angle);
  return glm::slerp(from, to, t);
}

}  // namespace engine
