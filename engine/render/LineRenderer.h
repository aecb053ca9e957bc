#pragma once
// A polyline drawn as a strip of the given widths and colours, interpolated along its length.
// Points are in world space unless useWorldSpace is off (then local to the object).
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Ribbon.h"

namespace engine {

class LineRenderer : public RenderComponent<LineRenderer> {
 public:
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  bool useWorldSpace = true;
  bool loop = false;
  RibbonAlignment alignment = RibbonAlignment::View;
  std::shared_ptr<Material> material;  // null: unlit, alpha-blended white

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Growing keeps the points there are and repeats the last one (or the origin).
  void SetPositionCount(int count);
  void SetPosition(int index, Vector3 p);  // out of range: ignored
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& points);
  const std::vector<Vector3>& positions() const { return positions_; }

  // The points in world space with their widths and colours, as they will be drawn.
  std::vector<RibbonPoint> Points() const;
  void BuildGeometry(const ViewPoint& view, DynamicMesh& out) const;

 private:
  std::vector<Vector3> positions_;
};

}  // namespace engine
