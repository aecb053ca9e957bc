/*
 * Mixes two surfaces' friction or bounciness into one value, using the stronger of their two
 * rules.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace engine {

float PhysicMaterial::Combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB) {
  // The enum's numeric order is the priority, so renumbering it changes results. Average against
  // Maximum picks Maximum: 0.6 and 0.2 give 0.6, not 0.4.
  switch (std::max(ruleA, ruleB)) {
    case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
  }
  // Reached only by a value outside the enumerators.
  return (a + b) * 0.5f;
}

float PhysicMaterial::CombinedFriction(const PhysicMaterial& a, const PhysicMaterial& b) {
  return Combine(a.friction, a.frictionCombine, b.friction, b.frictionCombine);
}

float PhysicMaterial::CombinedBounciness(const PhysicMaterial& a, const PhysicMaterial& b) {
  return Combine(a.bounciness, a.bounceCombine, b.bounciness, b.bounceCombine);
}

}  // namespace engine
