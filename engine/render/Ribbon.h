#pragma once
// A strip of quads through a list of points, turned towards the viewer or laid flat; shared by
// lines and trails.
#include <vector>

#include "engine/render/DynamicMesh.h"

namespace engine {

enum class RibbonAlignment { View, Flat };

struct RibbonPoint {
  Vector3 position;
  float width;
  Color color;
};

class Ribbon {
 public:
  // Appends the strip to `out`. Flat strips face `flatNormal`. Fewer than two points draw nothing;
  // repeated points are skipped so they cannot make a twisted, zero-width seam.
  static void Build(const std::vector<RibbonPoint>& points, const ViewPoint& view, DynamicMesh& out,
                    RibbonAlignment alignment = RibbonAlignment::View, Vector3 flatNormal = Vector3(0, 1, 0),
                    bool loop = false);
  // Fraction of the path length at each point (0 at the first, 1 at the last); by index when
  // the path has no length.
  static std::vector<float> LengthFractions(const std::vector<Vector3>& points);
};

}  // namespace engine
