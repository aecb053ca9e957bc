/*
 * Describes a plane with nothing beyond what Describe fills in.
 */
#include "engine/physics/PlaneCollider.h"

namespace engine {

ShapeDesc PlaneCollider::shape() const { return Describe(ShapeType::Plane); }

}  // namespace engine
