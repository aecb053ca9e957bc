#pragma once
// Base of the collider components. A collider with no RigidBody on its object or a parent is
// static; colliders on an object and its children that share a body make one compound shape.
// Enabling the component (or activating its object) adds it to the world, disabling removes it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

class PhysicsWorld;
class RigidBody;
namespace phys {
struct ColliderEntry;
}

enum class ShapeType { Sphere, Box, Capsule, Plane };

// A collider's shape in its object's local space, before the object's scale.
struct ShapeDesc {
  ShapeType type = ShapeType::Sphere;
  Vector3 center{0};
  float radius = 0.5f;        // sphere, capsule
  Vector3 size{1};            // box: full edge lengths
  float height = 2.0f;        // capsule: end to end, caps included
  int direction = 1;          // capsule axis: 0 x, 1 y, 2 z
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  // Read when a contact begins, so a change applies to contacts that start afterwards.
  const PhysicMaterial& material() const { return material_; }
  void SetMaterial(const PhysicMaterial& material) { material_ = material; }

  // The body this collider moves with, or null when it is static.
  RigidBody* attachedRigidbody() const;
  virtual ShapeDesc shape() const = 0;

  bool WantsUpdate() const override { return false; }

 protected:
  // Subclasses call this after a change of their dimensions.
  void ShapeChanged();
  // Size setters: a value that is negative or not finite is refused with a warning;
  // otherwise it is stored and the shape rebuilt.
  void SetDimension(float& field, float value, const char* what);
  void SetDimension(Vector3& field, Vector3 value, const char* what);
  // A description of the given type around this collider's centre, for shape().
  ShapeDesc Describe(ShapeType type) const;

 private:
  void OnEnable() final;
  void OnDisable() final;
  friend class PhysicsWorld;
  friend struct phys::ColliderEntry;
  Vector3 center_{0};
  bool isTrigger_ = false;
  PhysicMaterial material_;
  PhysicsWorld* world_ = nullptr;
  phys::ColliderEntry* entry_ = nullptr;
};

}  // namespace engine
