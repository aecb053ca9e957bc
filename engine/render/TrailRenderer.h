#pragma once
// A fading ribbon behind a moving object. The render system samples the object's position
// after every frame's LateUpdate; points older than `time` seconds (game time) drop off.
// Width and colour run from the head (0, the object) to the tail (1, the oldest point).
// Switching the trail off and on clears it, so a teleported object leaves no streak.
#include <deque>
#include <memory>

#include "engine/render/Curve.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Ribbon.h"

namespace engine {

class TrailRenderer : public RenderComponent<TrailRenderer> {
 public:
  float time = 0.4f;
  float minVertexDistance = 0.1f;
  Curve widthCurve = Curve::Linear(1, 0);
  float widthMultiplier = 0.2f;
  Gradient colorGradient = Gradient::Linear(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
  bool emitting = true;
  std::shared_ptr<Material> material;  // null: unlit, alpha-blended white

  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const;

  // Adds the object's position at game time `now` and forgets expired points.
  void Sample(double now);
  std::vector<RibbonPoint> Points(double now) const;
  void BuildGeometry(const ViewPoint& view, double now, DynamicMesh& out) const;

  void OnEnable() override;

 private:
  struct Point {
    Vector3 position;
    double time;
  };
  std::deque<Point> points_;  // oldest first
};

}  // namespace engine
