/*
 * Works out which collider, pose and velocity belong to a registered object; ColliderOf reads the
 * object's tag and falls back on the body's ColliderAt.
 */
#include "engine/physics/bullet/Entries.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/ActorRegistry.h"
#include "engine/physics/bullet/BulletScene.h"

namespace engine::phys {

bool ColliderEntry::IsPlane() const { return collider->shape().type == ShapeType::Plane; }

btTransform ColliderEntry::WorldPose() const { return PoseOf(collider->transform()) * centerOffset; }

bool BodyEntry::kinematic() const { return body->isKinematic(); }

btVector3 BodyEntry::ContactVelocity() const { return kinematic() ? rb->getLinearVelocity() : velocityBefore; }

// The index counts only while the compound is the active shape; otherwise the first solid answers
// for whatever index. With three solids in a compound, 2 gives the last, and -1 or 3 gives null.
ColliderEntry* BodyEntry::ColliderAt(int childIndex) const {
  if (solids.empty()) return nullptr;
  if (!compound || rb->getCollisionShape() != compound.get()) return solids.front();
  return childIndex >= 0 && childIndex < static_cast<int>(solids.size()) ? solids[childIndex] : nullptr;
}

ColliderEntry* ColliderOf(const btCollisionObject* object, int childIndex) {
  const ObjectTag* tag = TagOf(object);
  if (!tag) return nullptr;
  if (tag->collider) return tag->collider;
  return tag->body ? tag->body->ColliderAt(childIndex) : nullptr;
}

}  // namespace engine::phys
