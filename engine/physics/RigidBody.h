#pragma once
// A rigid body component: gives its object (and the colliders on it and its children) mass,
// velocity and a response to forces and contacts. Dynamic bodies write their pose into the
// Transform after every step; kinematic bodies follow their Transform instead.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
namespace phys {
struct BodyEntry;
}

enum class ForceMode {
  Force,           // mass * distance / time^2, spread over the next step
  Acceleration,    // distance / time^2 over the next step, whatever the mass
  Impulse,         // mass * distance / time, at once
  VelocityChange,  // distance / time, at once, whatever the mass
};

enum class RigidBodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 1u << 1, FreezePositionY = 1u << 2, FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4, FreezeRotationY = 1u << 5, FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
  return static_cast<RigidBodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(RigidBodyConstraints set, RigidBodyConstraints flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

class RigidBody final : public Component {
 public:
  ~RigidBody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(Vector3 w);
  // Each step the velocity is multiplied by 1 / (1 + drag * dt).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  RigidBodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidBodyConstraints c);
  bool freezeRotation() const { return HasFlag(constraints_, RigidBodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool freeze);
  // Interpolated bodies have their Transform placed between the last two steps every frame,
  // so they move smoothly at any frame rate; position() stays the simulated pose.
  bool interpolation() const { return interpolation_; }
  void SetInterpolation(bool on) { interpolation_ = on; }
  // On by default: a body that moves further than about half its size in one step is swept
  // so it cannot pass through thin colliders. Bodies made of several colliders are not swept.
  bool continuousCollision() const { return continuous_; }
  void SetContinuousCollision(bool on);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  // Kinematic bodies travel to the pose during the next step (pushing what is in the way);
  // dynamic bodies are placed there at the next step, keeping their velocity.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  // The simulated pose (for interpolated bodies this runs ahead of the Transform).
  Vector3 position() const;
  Quaternion rotation() const;

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  bool WantsUpdate() const override { return false; }

 private:
  void OnEnable() override;
  void OnDisable() override;
  bool Accept(Vector3 v, const char* what) const;
  void SetDragValue(float& field, float value, const char* what);
  friend class PhysicsWorld;
  friend struct phys::BodyEntry;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool interpolation_ = false;
  bool continuous_ = true;
  RigidBodyConstraints constraints_ = RigidBodyConstraints::None;
  // Kept while the body is out of the world, handed to it when it comes back.
  Vector3 velocity_{0};
  Vector3 angularVelocity_{0};
  PhysicsWorld* world_ = nullptr;
  phys::BodyEntry* entry_ = nullptr;
};

}  // namespace engine
