#include "engine/physics/PlaneCollider.h"

namespace engine {

ShapeDesc PlaneCollider::shape() const {
  ShapeDesc d;
  d.type = ShapeType::Plane;
  d.center = center();
  return d;
}

}  // namespace engine
