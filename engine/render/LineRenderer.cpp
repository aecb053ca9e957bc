/*
 * Stores a line's points and turns them into ribbon geometry. BuildGeometry asks Points for
 * world-space points with widths and colours, then hands them to Ribbon::Build.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/SceneObject.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) count = 0;
  Vector3 fill = positions_.empty() ? Vector3(0) : positions_.back();
  positions_.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index >= 0 && index < positionCount()) positions_[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[index] : Vector3(0);
}

void LineRenderer::SetPositions(const std::vector<Vector3>& points) { positions_ = points; }

// Fractions are measured after the move to world space, so a scaled object still blends by the
// length seen. Widths from 0.1 to 0.3 give 0.2 at fraction 0.5, before widthMultiplier. An empty
// line gives an empty result.
std::vector<RibbonPoint> LineRenderer::Points() const {
  std::vector<Vector3> world = positions_;
  if (!useWorldSpace)
    for (Vector3& p : world) p = transform().TransformPoint(p);
  std::vector<float> t = Ribbon::LengthFractions(world);
  std::vector<RibbonPoint> out;
  out.reserve(world.size());
  for (size_t i = 0; i < world.size(); ++i)
    out.push_back({world[i], LerpUnclamped(startWidth, endWidth, t[i]) * widthMultiplier, Color::Lerp(startColor, endColor, t[i])});
  return out;
}

void LineRenderer::BuildGeometry(const ViewPoint& view, DynamicMesh& out) const {
  Ribbon::Build(Points(), view, out, alignment, transform().up(), loop);
}

}  // namespace engine
