#pragma once
// Bullet shapes from a collider's description and its object's scale.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>

#include "engine/physics/Collider.h"

namespace engine::phys {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  btTransform centerOffset = btTransform::getIdentity();
  float inscribedRadius = 0;  // the largest sphere inside the shape, for sweeps
};

// Sizes too small for Bullet are raised to a minimum, with a warning naming `owner`.
BuiltShape BuildShape(const ShapeDesc& desc, Vector3 scale, const std::string& owner);

}  // namespace engine::phys
