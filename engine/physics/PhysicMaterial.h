#pragma once
// Surface response of a collider: friction and bounciness, and how two surfaces mix them.

namespace engine {

// When the two sides of a contact ask for different rules, the one listed later wins.
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicMaterial {
  float friction = 0.6f;    // Coulomb coefficient, 0 = ice
  float bounciness = 0.0f;  // restitution, 0 = no bounce, 1 = no energy lost
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  static float Combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB);
  static float CombinedFriction(const PhysicMaterial& a, const PhysicMaterial& b);
  static float CombinedBounciness(const PhysicMaterial& a, const PhysicMaterial& b);
};

}  // namespace engine
