/*
 * Keeps a body's settings in plain fields and mirrors them into a Bullet body while an entry
 * exists. Setters check and store a value, then BodyChanged reapplies the whole set; velocities,
 * forces and sleep act on the Bullet body directly. Without an entry, reads fall back to the
 * stored velocities and the Transform, forces are dropped, and moves change the Transform at once.
 * OnDisable and OnEnable carry the velocities across time spent out of the world.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>
#include <string>

#include "engine/core/Console.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/Entries.h"

namespace engine {
using phys::FromBt;
using phys::ToBt;

RigidBody::~RigidBody() {
  // The registry holds a raw pointer to this component, so it must be unregistered before it dies.
  // After OnDisable the entry is already null.
  if (world_ && entry_) world_->RemoveBody(this);
}

void RigidBody::OnEnable() {
  PhysicsWorld::Get()->AddBody(this);
  // No entry means another RigidBody on the same object is the simulated one.
  if (!entry_) return;
  // Restores what OnDisable saved, or what was set before the body was first enabled.
  entry_->rb->setLinearVelocity(ToBt(velocity_));
  entry_->rb->setAngularVelocity(ToBt(angularVelocity_));
}

void RigidBody::OnDisable() {
  if (!world_ || !entry_) return;
  // Read before RemoveBody, which destroys the Bullet body holding these values.
  velocity_ = FromBt(entry_->rb->getLinearVelocity());
  angularVelocity_ = FromBt(entry_->rb->getAngularVelocity());
  world_->RemoveBody(this);
}

bool RigidBody::Accept(Vector3 v, const char* what) const {
  if (phys::IsFinite(v)) return true;
  Console::Warning("RigidBody on " + name() + ": " + what + " is not finite; ignored");
  return false;
}

void RigidBody::SetMass(float mass) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Console::Warning("RigidBody on " + name() + ": mass " + std::to_string(mass) + " must be above 0; kept " +
                     std::to_string(mass_));
    return;
  }
  mass_ = mass;
  if (world_) world_->BodyChanged(this);
}

Vector3 RigidBody::velocity() const { return entry_ ? FromBt(entry_->rb->getLinearVelocity()) : velocity_; }

void RigidBody::SetVelocity(Vector3 v) {
  if (!Accept(v, "velocity")) return;
  velocity_ = v;
  if (!entry_) return;
  entry_->rb->setLinearVelocity(ToBt(v));
  // Setting a velocity does not wake a Bullet body, so a sleeping one would not move. A zero
  // velocity leaves it asleep.
  if (v != Vector3(0)) entry_->rb->activate(true);
}

Vector3 RigidBody::angularVelocity() const {
  return entry_ ? FromBt(entry_->rb->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(Vector3 w) {
  if (!Accept(w, "angular velocity")) return;
  angularVelocity_ = w;
  if (!entry_) return;
  entry_->rb->setAngularVelocity(ToBt(w));
  if (w != Vector3(0)) entry_->rb->activate(true);
}

void RigidBody::SetDrag(float drag) { SetDragValue(drag_, drag, "drag"); }
void RigidBody::SetAngularDrag(float drag) { SetDragValue(angularDrag_, drag, "angular drag"); }

// The field is a reference to the linear or the angular drag, so both share one check. Zero is
// allowed and means no damping; NaN fails the negated comparison.
void RigidBody::SetDragValue(float& field, float value, const char* what) {
  if (!(value >= 0) || !std::isfinite(value)) {
    Console::Warning("RigidBody on " + name() + ": " + what + " must be 0 or more; kept " + std::to_string(field));
    return;
  }
  field = value;
  if (world_) world_->BodyChanged(this);
}

void RigidBody::SetUseGravity(bool use) {
  if (useGravity_ == use) return;
  useGravity_ = use;
  if (world_) world_->BodyChanged(this);
}

void RigidBody::SetKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (world_) world_->BodyChanged(this);
}

void RigidBody::SetConstraints(RigidBodyConstraints c) {
  constraints_ = c;
  if (world_) world_->BodyChanged(this);
}

void RigidBody::SetFreezeRotation(bool freeze) {
  unsigned rot = static_cast<unsigned>(RigidBodyConstraints::FreezeRotation);
  unsigned c = static_cast<unsigned>(constraints_);
  // The mask covers all three rotation axes, so unfreezing also clears axes frozen one by one,
  // while position flags survive. FreezePositionX with FreezeRotationY is 34 and the mask is 112:
  // freezing gives 114, unfreezing gives 2.
  SetConstraints(static_cast<RigidBodyConstraints>(freeze ? c | rot : c & ~rot));
}

void RigidBody::SetContinuousCollision(bool on) {
  if (continuous_ == on) return;
  continuous_ = on;
  if (world_) world_->BodyChanged(this);
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
  // A force on a body that is out of the world or kinematic is dropped, not kept for later.
  if (!Accept(force, "force") || !entry_ || isKinematic_) return;
  btRigidBody* rb = entry_->rb.get();
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: rb->applyCentralForce(f); break;
    // Bullet divides a force by the mass, so multiplying first cancels it: acceleration 3 on mass
    // 2 becomes force 6.
    case ForceMode::Acceleration: rb->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: rb->applyCentralImpulse(f); break;
    // Setting a velocity skips the freeze factors that Bullet applies to impulses, so they are
    // applied here to keep frozen axes still.
    case ForceMode::VelocityChange: rb->setLinearVelocity(rb->getLinearVelocity() + f * rb->getLinearFactor()); break;
  }
  rb->activate(true);
}

void RigidBody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!Accept(torque, "torque") || !entry_ || isKinematic_) return;
  btRigidBody* rb = entry_->rb.get();
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: rb->applyTorque(t); break;
    // Summed in the entry, since turning an angular acceleration into a torque takes the body's
    // inertia, not just its mass.
    case ForceMode::Acceleration: entry_->pendingAngularAcceleration += t; break;
    case ForceMode::Impulse: rb->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor()); break;
  }
  rb->activate(true);
}

void RigidBody::MovePosition(Vector3 position) {
  if (!Accept(position, "MovePosition target")) return;
  // The target waits for the step, and a later call before then replaces it.
  if (entry_) entry_->movePosition = position;
  else transform().SetPosition(position);
}

void RigidBody::MoveRotation(Quaternion rotation) {
  // A quaternion of almost zero length has no direction, so normalizing it would give garbage.
  if (!std::isfinite(rotation.w) || !phys::IsFinite(Vector3(rotation.x, rotation.y, rotation.z)) ||
      glm::length(rotation) < 1e-6f)
    return (void)Console::Warning("RigidBody on " + name() + ": MoveRotation target is not a rotation; ignored");
  if (entry_) entry_->moveRotation = glm::normalize(rotation);
  else transform().SetRotation(rotation);
}

Vector3 RigidBody::position() const {
  return entry_ ? FromBt(entry_->rb->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion RigidBody::rotation() const {
  return entry_ ? FromBt(entry_->rb->getWorldTransform().getRotation()) : transform().rotation();
}

void RigidBody::Sleep() {
  // Kinematic bodies are held in a state that forbids sleeping.
  if (!entry_ || isKinematic_) return;
  // Cleared so that the body does not resume its old motion when woken.
  entry_->rb->setLinearVelocity(btVector3(0, 0, 0));
  entry_->rb->setAngularVelocity(btVector3(0, 0, 0));
  entry_->rb->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
  if (entry_) entry_->rb->activate(true);
}

bool RigidBody::IsSleeping() const { return entry_ && entry_->rb->getActivationState() == ISLAND_SLEEPING; }

}  // namespace engine
