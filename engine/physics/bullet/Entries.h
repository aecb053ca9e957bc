#pragma once
// What the world keeps for every registered body and collider. Internal to engine/physics.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Collider;
class RigidBody;
class Transform;
}  // namespace engine

namespace engine::phys {

struct BodyEntry;
struct ColliderEntry;

// The user pointer of each of our Bullet objects. A body's object carries its solid
// colliders; static colliders and triggers have objects of their own.
struct ObjectTag {
  BodyEntry* body = nullptr;          // set on a body's own object
  ColliderEntry* collider = nullptr;  // set on a collider's own object
  BodyEntry* owner = nullptr;         // the body the object moves with, if any
  int layer = 0;     // 0..31, what the layer rules use
  int rawLayer = 0;  // the scene object's layer as last seen
  bool trigger = false;
  bool dynamic = false;  // solid and moved by forces
};

struct ColliderEntry {
  Collider* collider = nullptr;
  uint64_t id = 0;  // registration order: stable ordering of pairs and queries
  BodyEntry* owner = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  btTransform centerOffset = btTransform::getIdentity();  // shape pose in its object's frame
  btTransform bodyOffset = btTransform::getIdentity();    // shape pose in the owner's frame
  unsigned long long followed = ~0ull;  // transform version bodyOffset was last checked against
  std::unique_ptr<btRigidBody> object;                     // own object (static or trigger)
  ObjectTag tag;
  int childIndex = -1;  // in the owner's compound
  float inscribedRadius = 0;
  Vector3 scale{1};
  unsigned long long version = ~0ull;
  std::vector<const Transform*> ancestors;
  bool warnedPlane = false;

  bool IsPlane() const;
  // Object pose of the collider's scene object times the centre offset.
  btTransform WorldPose() const;
};

struct BodyEntry {
  RigidBody* body = nullptr;
  uint64_t id = 0;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  std::vector<ColliderEntry*> solids;    // in registration order
  std::vector<ColliderEntry*> triggers;  // own objects that follow the body
  ObjectTag tag;
  float sweepRadius = 0;  // inscribed radius of a single convex shape; 0: cannot be swept

  unsigned long long version = ~0ull;  // Transform version last written or read
  std::optional<Vector3> movePosition;
  std::optional<Quaternion> moveRotation;
  btVector3 pendingAngularAcceleration{0, 0, 0};
  btTransform previous = btTransform::getIdentity();  // pose before the last step
  btVector3 velocityBefore{0, 0, 0};
  bool hasStepped = false;
  bool writeAfterStep = false;  // moved by MovePosition/MoveRotation

  bool kinematic() const;
  // The velocity a contact found in the last step saw: a dynamic body's before the step's
  // response, a kinematic body's from its move.
  btVector3 ContactVelocity() const;
  ColliderEntry* ColliderAt(int childIndex) const;
};

// The collider a contact or query hit names, from the object and the compound child index.
ColliderEntry* ColliderOf(const btCollisionObject* object, int childIndex);

}  // namespace engine::phys
