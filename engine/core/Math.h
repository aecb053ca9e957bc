#pragma once
// Engine maths vocabulary: GLM underneath, engine names on top.
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static Color FromHex(unsigned rgb, float alpha = 1.0f) {
    return Color(((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha);
  }
  static Color Lerp(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
  }
  Vector4 ToVec4() const { return Vector4(r, g, b, a); }
  bool operator==(const Color&) const = default;
};

// An axis-aligned rectangle: position is the minimum corner. Contains() includes the minimum
// edges and excludes the maximum ones.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return Vector2(x + width * 0.5f, y + height * 0.5f); }
  Vector2 min() const { return Vector2(x, y); }
  Vector2 max() const { return Vector2(x + width, y + height); }
  Vector2 size() const { return Vector2(width, height); }
  bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  bool operator==(const Rect&) const = default;
};

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
inline Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}
inline Quaternion EulerDegrees(float x, float y, float z) {
  // Yaw about y, then pitch about x, then roll about z, as game tools usually mean it.
  return glm::angleAxis(y * kDeg2Rad, Vector3(0, 1, 0)) * glm::angleAxis(x * kDeg2Rad, Vector3(1, 0, 0)) *
         glm::angleAxis(z * kDeg2Rad, Vector3(0, 0, 1));
}
// Rotation whose forward (+z) looks along dir with up as close to `up` as possible.
Quaternion LookRotation(Vector3 dir, Vector3 up = Vector3(0, 1, 0));
// Rotates `from` towards `to` by at most maxDegrees.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
float AngleDegrees(Quaternion a, Quaternion b);
// Inverse of EulerDegrees: (x, y, z) in degrees for the same yaw-pitch-roll order.
Vector3 ToEulerDegrees(Quaternion q);

}  // namespace engine
