/*
 * Stores the radius through SetDimension and reports it unscaled in the shape description.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) { SetDimension(radius_, radius, "radius"); }

ShapeDesc SphereCollider::shape() const {
  ShapeDesc d = Describe(ShapeType::Sphere);
  d.radius = radius_;
  return d;
}

}  // namespace engine
