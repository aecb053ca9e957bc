/*
 * Turns a list of points into a triangle strip two vertices wide. Build drops near-duplicate
 * points, closes the loop if asked, takes texture u from LengthFractions, then places a left and
 * right vertex at each point, square to both the path and the facing direction. It appends to the
 * mesh, so several strips can share one.
 */
#include "engine/render/Ribbon.h"

namespace engine {

std::vector<float> Ribbon::LengthFractions(const std::vector<Vector3>& points) {
  std::vector<float> out(points.size(), 0.0f);
  if (points.size() < 2) return out;
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    total += glm::length(points[i] - points[i - 1]);
    out[i] = total;
  }
  // Points at x = 0, 3 and 4 give 0, 0.75 and 1. At least two points remain here, so the index
  // fallback cannot divide by zero.
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = total > 1e-6f ? out[i] / total : static_cast<float>(i) / (out.size() - 1);
  return out;
}

void Ribbon::Build(const std::vector<RibbonPoint>& input, const ViewPoint& view, DynamicMesh& out,
                   RibbonAlignment alignment, Vector3 flatNormal, bool loop) {
  std::vector<RibbonPoint> pts;
  pts.reserve(input.size() + 1);
  for (const RibbonPoint& p : input)
    if (pts.empty() || glm::length(p.position - pts.back().position) > 1e-5f) pts.push_back(p);
  // The closing copy has vertices of its own, so u reaches 1 at the seam instead of running back
  // to 0.
  if (loop && pts.size() > 2) pts.push_back(pts.front());
  if (pts.size() < 2) return;

  std::vector<float> u(pts.size());
  {
    std::vector<Vector3> positions;
    for (auto& p : pts) positions.push_back(p.position);
    u = LengthFractions(positions);
  }
  Vector3 lastSide(0);
  uint32_t first = static_cast<uint32_t>(out.vertices.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    // In a closed loop the last point repeats the first, so the neighbours across the seam are
    // size - 2 and 1.
    size_t prev = i > 0 ? i - 1 : (loop ? pts.size() - 2 : 0);
    size_t next = i + 1 < pts.size() ? i + 1 : (loop ? 1 : i);
    Vector3 tangent = pts[next].position - pts[prev].position;
    // Where the path doubles back on itself, next and prev coincide; the incoming segment then
    // gives the direction.
    if (glm::length(tangent) < 1e-6f) tangent = pts[i].position - pts[prev].position;
    tangent = glm::length(tangent) > 1e-6f ? glm::normalize(tangent) : Vector3(1, 0, 0);
    Vector3 facing = alignment == RibbonAlignment::Flat ? flatNormal : view.position - pts[i].position;
    Vector3 side = glm::cross(tangent, facing);
    if (glm::length(side) < 1e-6f) side = lastSide;  // seen end-on: keep the previous turn
    // No earlier side exists yet: cross with an axis that is not parallel to the tangent.
    if (glm::length(side) < 1e-6f) side = glm::cross(tangent, glm::abs(tangent.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0));
    side = glm::normalize(side);
    lastSide = side;
    Vector3 half = side * (pts[i].width * 0.5f);
    Vector4 c = pts[i].color.ToVec4();
    out.vertices.push_back({pts[i].position - half, Vector2(u[i], 0), c});
    out.vertices.push_back({pts[i].position + half, Vector2(u[i], 1), c});
  }
  for (uint32_t i = 0; i + 1 < pts.size(); ++i) {
    uint32_t a = first + i * 2;
    out.indices.insert(out.indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
  }
}

}  // namespace engine
