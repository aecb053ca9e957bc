#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An infinite plane through the centre, facing the object's local up. Planes never move with
// a body: one under a RigidBody stays static (and says so in the log).
class PlaneCollider : public Collider {
 public:
  ShapeDesc shape() const override;
};

}  // namespace engine
