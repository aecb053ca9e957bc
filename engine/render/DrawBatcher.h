#pragma once
// Merges the small meshes of a draw list into world-space geometry, one range per look, so a
// frame of rigid-part characters, boards and posts costs a handful of draw calls instead of one
// per part. The look is everything a material sets but its colour, which goes into the
// vertices; large meshes (courts, stands) are cheaper drawn from their own buffers as they are.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

namespace engine {

struct LitVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
  Vector4 color;
};

struct BatchedGeometry {
  std::vector<LitVertex> vertices;
  std::vector<uint32_t> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

// One draw after batching. `batched`: a range of the merged geometry, drawn untransformed and
// uncoloured with the look of `draw`'s material; else `draw` as it came.
struct DrawRun {
  const MeshDraw* draw = nullptr;
  bool batched = false;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

// Meshes up to this many vertices are merged; above it, drawn alone.
constexpr size_t kBatchMaxVertices = 1024;

// The runs of `draws` in their order, each merged run where its nearest member was. A look with
// a single member stays a plain draw. Invalid meshes are passed through for the back end to
// report.
void BatchDraws(const std::vector<MeshDraw>& draws, BatchedGeometry& out, std::vector<DrawRun>& runs,
                size_t maxVertices = kBatchMaxVertices);

// The same for shadow casters, where only the shape counts: every small caster goes into one
// range of world-space positions.
struct BatchedShape {
  std::vector<Vector3> positions;
  std::vector<uint32_t> indices;
};
void BatchShapes(const std::vector<MeshDraw>& casters, BatchedShape& out, std::vector<DrawRun>& runs,
                 size_t maxVertices = kBatchMaxVertices);

}  // namespace engine
