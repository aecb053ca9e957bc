/*
 * Checks and stores a box's edge lengths, then reports them as its shape.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) { SetDimension(size_, size, "size"); }

ShapeDesc BoxCollider::shape() const {
  ShapeDesc d = Describe(ShapeType::Box);
  d.size = size_;
  return d;
}

}  // namespace engine
