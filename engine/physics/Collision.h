#pragma once
// What a contact callback is told about the other side. Pointers are valid during the
// callback only: keep a Ref if you need them later.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

struct ContactPoint {
  Vector3 point{0};          // on the other collider's surface
  Vector3 normal{0, 1, 0};   // from the other collider towards this one
  float separation = 0;      // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;  // the other collider
  RigidBody* body = nullptr;     // its rigid body, null for a static collider
  SceneObject* object = nullptr; // the other collider's scene object
  std::vector<ContactPoint> contacts;
  // The other side's velocity minus this side's, as they met (before the step's response):
  // its part along a contact normal is the impact speed.
  Vector3 relativeVelocity{0};
  // Total impulse the step applied to this side to resolve the contact.
  Vector3 impulse{0};

  int contactCount() const { return static_cast<int>(contacts.size()); }
  // The body's transform when the other side has one, else the collider's.
  Transform& transform() const;
};

}  // namespace engine
