#pragma once
// A 2D affine map (x' = a x + c y + tx, y' = b x + d y + ty) for UI rectangles: cheaper than a
// 4x4 matrix and enough for the orthographic UI, where a 3D turn only squashes an axis.
#include "engine/core/Math.h"

namespace engine {

struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2D Scale(float s) { return {s, 0, 0, s, 0, 0}; }

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }
  // False when the map is degenerate (a card turned exactly edge-on): nothing maps back.
  bool Invert(Affine2D& out) const {
    float det = Determinant();
    // Relative to the map's size, so a turn that is edge-on up to rounding counts as edge-on.
    if (std::abs(det) <= 1e-6f * (a * a + b * b + c * c + d * d)) return false;
    float inv = 1.0f / det;
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
  }
  Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
            b * o.tx + d * o.ty + ty};
  }
  // Axis-aligned bounds of a rectangle under this map.
  Rect Bounds(const Rect& r) const {
    Vector2 p[4] = {Apply(r.min()), Apply({r.xMax(), r.yMin()}), Apply(r.max()), Apply({r.xMin(), r.yMax()})};
    Vector2 lo = p[0], hi = p[0];
    for (auto& q : p) {
      lo = glm::min(lo, q);
      hi = glm::max(hi, q);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
};

}  // namespace engine
