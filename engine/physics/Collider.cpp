/*
 * Ties a collider to the physics world: enabling adds it, disabling or destroying removes it, and
 * accepted changes of shape, centre or trigger state are passed on through ShapeChanged. While no
 * world is set, setters only store the value.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <string>

#include "engine/core/Console.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/Entries.h"

namespace engine {

Collider::~Collider() {
  // The derived part is already destroyed here, so the removal must not call shape().
  if (world_ && entry_) world_->RemoveCollider(this);
}

void Collider::OnEnable() { PhysicsWorld::Get()->AddCollider(this); }

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(this);
}

void Collider::ShapeChanged() {
  if (world_) world_->ColliderChanged(this);
}

namespace {
// NaN fails the first test and infinity the second; zero passes.
bool IsSize(float v) { return v >= 0 && std::isfinite(v); }
}  // namespace

void Collider::SetDimension(float& field, float value, const char* what) {
  if (!IsSize(value)) {
    Console::Warning(std::string("Collider on ") + name() + ": " + what + " " + std::to_string(value) +
                     " is not a size; kept the previous one");
    return;
  }
  field = value;
  ShapeChanged();
}

void Collider::SetDimension(Vector3& field, Vector3 value, const char* what) {
  // One bad component refuses the whole vector, so the field is never half updated.
  if (!IsSize(value.x) || !IsSize(value.y) || !IsSize(value.z)) {
    Console::Warning(std::string("Collider on ") + name() + ": " + what + " is not a size; kept the previous one");
    return;
  }
  field = value;
  ShapeChanged();
}

ShapeDesc Collider::Describe(ShapeType type) const {
  ShapeDesc d;
  d.type = type;
  d.center = center_;
  return d;
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(Vector3 center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
    Console::Warning("Collider on " + name() + ": the centre must be finite; kept the previous one");
    return;
  }
  center_ = center;
  ShapeChanged();
}

RigidBody* Collider::attachedRigidbody() const {
  // Once registered, the world's entry decides, and no owner means static. Otherwise the search
  // climbs from this object to the nearest active, enabled body, passing over disabled ones.
  if (entry_) return entry_->owner ? entry_->owner->body : nullptr;
  for (const Transform* t = &transform(); t; t = t->Parent())
    if (RigidBody* b = t->Object().GetComponent<RigidBody>())
      if (b->isActiveAndEnabled()) return b;
  return nullptr;
}

}  // namespace engine
