#pragma once
// Geometry rebuilt every frame for a camera (lines, trails, particles): world-space vertices
// with colours, drawn unlit with a material's texture and blend.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct DynamicVertex {
  Vector3 position;
  Vector2 uv;
  Vector4 color;
};

struct DynamicMesh {
  std::vector<DynamicVertex> vertices;
  std::vector<uint32_t> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // A quad from four corners in order around it.
  void AddQuad(const DynamicVertex& a, const DynamicVertex& b, const DynamicVertex& c, const DynamicVertex& d) {
    uint32_t i = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
  }
};

// Where the geometry is seen from: billboards and ribbons turn to face it.
struct ViewPoint {
  Vector3 position{0, 0, 0};
  Vector3 right{1, 0, 0};
  Vector3 up{0, 1, 0};
  Vector3 forward{0, 0, 1};
};

}  // namespace engine
