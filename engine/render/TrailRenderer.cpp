/*
 * Records where a moving object has been and turns the recent part into a ribbon. Sample maintains
 * the stored points, oldest first; Points lists them from the head back with width and colour by
 * age, and BuildGeometry passes that list to Ribbon.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/SceneObject.h"

namespace engine {

void TrailRenderer::OnEnable() {
  Clear();
  RenderComponent<TrailRenderer>::OnEnable();
}

Vector3 TrailRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? points_[index].position : Vector3(0);
}

void TrailRenderer::Sample(double now) {
  while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
  // Expiry comes before this check, so a trail that stops emitting still fades out.
  if (!emitting) return;
  Vector3 p = transform().position();
  if (points_.empty() || glm::length(p - points_.back().position) >= minVertexDistance) points_.push_back({p, now});
}

std::vector<RibbonPoint> TrailRenderer::Points(double now) const {
  std::vector<RibbonPoint> out;
  // Also keeps the division by time below valid.
  if (time <= 0) return out;
  auto add = [&](Vector3 p, double at) {
    float t = Clamp01(static_cast<float>((now - at) / time));
    out.push_back({p, widthCurve.Evaluate(t) * widthMultiplier, colorGradient.Evaluate(t)});
  };
  // The head follows the object between committed points, so the trail never lags behind it.
  if (emitting) add(transform().position(), now);
  // Age is tested again because `now` may be later than the last Sample.
  for (auto it = points_.rbegin(); it != points_.rend(); ++it)
    if (now - it->time <= time) add(it->position, it->time);
  return out;
}

void TrailRenderer::BuildGeometry(const ViewPoint& view, double now, DynamicMesh& out) const {
  Ribbon::Build(Points(now), view, out);
}

}  // namespace engine
