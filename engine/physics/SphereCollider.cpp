#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  if (!AcceptDimension(radius, "radius")) return;
  radius_ = radius;
  ShapeChanged();
}

ShapeDesc SphereCollider::shape() const {
  ShapeDesc d;
  d.type = ShapeType::Sphere;
  d.center = center();
  d.radius = radius_;
  return d;
}

}  // namespace engine
