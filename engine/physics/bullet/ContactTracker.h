#pragma once
// Which collider pairs touch, step to step. After each step the manifolds are copied out of
// Bullet and compared with the previous step: pairs that begin, go on or end. Internal.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/bullet/Entries.h"

namespace engine::phys {

enum class ContactPhase { Enter, Stay, Exit };

struct RawContact {
  btVector3 onA, onB;  // A is the pair's first collider
  btVector3 normalOnB; // from B towards A
  float distance = 0;
  float impulse = 0;
};

struct ContactEvent {
  ContactPhase phase = ContactPhase::Enter;
  bool trigger = false;
  uint64_t key = 0;
  Ref<Collider> a, b;  // a registered first
  Ref<RigidBody> bodyA, bodyB;
  btVector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
  size_t firstPoint = 0, pointCount = 0;
};

class ContactTracker {
 public:
  // Solids touch within this distance (or when the solver pushed them apart); triggers
  // only while they overlap.
  static constexpr float kContactOffset = 0.01f;

  const std::vector<ContactEvent>& Update(btCollisionDispatcher& dispatcher);
  // The pairs of a collider leaving the world end at once; returns their exits.
  std::vector<ContactEvent> Remove(uint32_t colliderId);
  bool Alive(uint64_t key) const;
  const RawContact* points(const ContactEvent& e) const { return found_.data() + e.firstPoint; }
  size_t pairCount() const { return pairs_.size(); }

 private:
  struct Pair {
    uint64_t key;
    bool trigger;
    Ref<Collider> a, b;
  };
  struct Found {
    uint64_t key;
    bool trigger;
    ColliderEntry* a;
    ColliderEntry* b;
    size_t firstPoint, pointCount;
    bool matched;
  };
  void Collect(btCollisionDispatcher& dispatcher);
  ContactEvent MakeEvent(ContactPhase phase, const Found& f) const;

  std::vector<Pair> pairs_;  // creation order
  std::vector<Found> current_;
  std::vector<std::pair<size_t, RawContact>> scratch_;
  std::vector<RawContact> found_;
  std::vector<ContactEvent> events_;
};

}  // namespace engine::phys
