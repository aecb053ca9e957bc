#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
  if (!AcceptDimension(size.x, "size x") || !AcceptDimension(size.y, "size y") || !AcceptDimension(size.z, "size z"))
    return;
  size_ = size;
  ShapeChanged();
}

ShapeDesc BoxCollider::shape() const {
  ShapeDesc d;
  d.type = ShapeType::Box;
  d.center = center();
  d.size = size_;
  return d;
}

}  // namespace engine
