#include "engine/physics/CapsuleCollider.h"

#include <string>

#include "engine/core/Console.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  if (!AcceptDimension(radius, "radius")) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!AcceptDimension(height, "height")) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Console::Warning("CapsuleCollider on " + name() + ": direction " + std::to_string(axis) + " is not 0, 1 or 2");
    return;
  }
  direction_ = axis;
  ShapeChanged();
}

ShapeDesc CapsuleCollider::shape() const {
  ShapeDesc d;
  d.type = ShapeType::Capsule;
  d.center = center();
  d.radius = radius_;
  d.height = height_;
  d.direction = direction_;
  return d;
}

}  // namespace engine
