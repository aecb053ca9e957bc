/*
 * Keeps a capsule's radius, height and axis, and reports them as its shape. Sizes are checked by
 * the base class, the axis here.
 */
#include "engine/physics/CapsuleCollider.h"

#include <string>

#include "engine/core/Console.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) { SetDimension(radius_, radius, "radius"); }

void CapsuleCollider::SetHeight(float height) { SetDimension(height_, height, "height"); }

void CapsuleCollider::SetDirection(int axis) {
  // An axis such as 3 leaves both the stored direction and the shape untouched.
  if (axis < 0 || axis > 2) {
    Console::Warning("CapsuleCollider on " + name() + ": direction " + std::to_string(axis) + " is not 0, 1 or 2");
    return;
  }
  direction_ = axis;
  ShapeChanged();
}

ShapeDesc CapsuleCollider::shape() const {
  ShapeDesc d = Describe(ShapeType::Capsule);
  d.radius = radius_;
  d.height = height_;
  d.direction = direction_;
  return d;
}

}  // namespace engine
