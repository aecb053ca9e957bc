#pragma once
// An axis-aligned box, for culling and for sizing shadows.
#include <algorithm>
#include <limits>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vector3 min{std::numeric_limits<float>::max()};
  Vector3 max{std::numeric_limits<float>::lowest()};

  bool valid() const { return min.x <= max.x && min.y <= max.y && min.z <= max.z; }
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 extents() const { return (max - min) * 0.5f; }
  void Encapsulate(Vector3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Encapsulate(const Bounds& b) {
    if (!b.valid()) return;
    Encapsulate(b.min);
    Encapsulate(b.max);
  }
  // The box around this box after a transform.
  Bounds Transformed(const Matrix4& m) const {
    Bounds out;
    if (!valid()) return out;
    for (int i = 0; i < 8; ++i) {
      Vector3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
      out.Encapsulate(Vector3(m * Vector4(corner, 1.0f)));
    }
    return out;
  }
};

}  // namespace engine
