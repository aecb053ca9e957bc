/*
 * Compares the pairs found in Bullet's manifolds with those of the step before and reports the
 * difference as events. Collect copies the touching points and groups them by pair; Update walks
 * the old pairs for stays and exits, then adds enters for what is left. Events refer to their
 * points by position in found_, so both hold until the next Update. Remove changes the pair list
 * alone, so it can run while the returned events are being delivered.
 */
#include "engine/physics/bullet/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine::phys {
namespace {

// The lower id goes in the upper half, so a pair has one key whichever way Bullet lists it: ids 3
// and 7 give (3 << 32) | 7. Ids have to fit in 32 bits, or the halves would mix and Remove could
// not split them.
uint64_t KeyOf(const ColliderEntry* a, const ColliderEntry* b) { return (uint64_t(a->id) << 32) | b->id; }

RigidBody* BodyOf(const ColliderEntry* e) { return e->owner ? e->owner->body : nullptr; }
btVector3 VelocityOf(const ColliderEntry* e) { return e->owner ? e->owner->ContactVelocity() : btVector3(0, 0, 0); }

}  // namespace

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
  current_.clear();
  scratch_.clear();
  found_.clear();
  for (int m = 0, nm = dispatcher.getNumManifolds(); m < nm; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    for (int p = 0, np = manifold->getNumContacts(); p < np; ++p) {
      const btManifoldPoint& pt = manifold->getContactPoint(p);
      ColliderEntry* a = ColliderOf(manifold->getBody0(), pt.m_index0);
      ColliderEntry* b = ColliderOf(manifold->getBody1(), pt.m_index1);
      if (!a || !b || a == b) continue;
      bool trigger = a->tag.trigger || b->tag.trigger;
      bool touching = trigger ? pt.getDistance() <= 0
                              : (pt.getDistance() <= kContactOffset || pt.m_appliedImpulse > 0);
      if (!touching) continue;
      RawContact c{pt.getPositionWorldOnA(), pt.getPositionWorldOnB(), pt.m_normalWorldOnB, pt.getDistance(),
                   pt.m_appliedImpulse};
      // The earlier collider becomes A. The points swap with it and the normal flips, so it still
      // runs from B towards A.
      if (a->id > b->id) {
        std::swap(a, b);
        std::swap(c.onA, c.onB);
        c.normalOnB = -c.normalOnB;
      }
      uint64_t key = KeyOf(a, b);
      auto it = std::find_if(current_.begin(), current_.end(), [&](const Found& f) { return f.key == key; });
      size_t index = static_cast<size_t>(it - current_.begin());
      if (it == current_.end()) current_.push_back({key, trigger, a, b, 0, 0, false});
      // An index and not a pointer, as current_ may reallocate while it grows.
      scratch_.emplace_back(index, c);
    }
  }
  // A pair's points may come from several manifolds (compound shapes): gather them.
  std::stable_sort(scratch_.begin(), scratch_.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  // With pair indices 0, 1, 0 sorted to 0, 0, 1, pair 0 gets firstPoint 0 and count 2, pair 1 gets
  // 2 and 1.
  for (const auto& [index, c] : scratch_) {
    Found& f = current_[index];
    if (f.pointCount == 0) f.firstPoint = found_.size();
    found_.push_back(c);
    ++f.pointCount;
  }
}

ContactEvent ContactTracker::MakeEvent(ContactPhase phase, const Found& f) const {
  ContactEvent e;
  e.phase = phase;
  e.trigger = f.trigger;
  e.key = f.key;
  e.a = f.a->collider;
  e.b = f.b->collider;
  e.bodyA = BodyOf(f.a);
  e.bodyB = BodyOf(f.b);
  e.velocityA = VelocityOf(f.a);
  e.velocityB = VelocityOf(f.b);
  e.firstPoint = f.firstPoint;
  e.pointCount = f.pointCount;
  return e;
}

namespace {
// Works from the colliders alone, without a Found entry, so the point count and velocities stay
// zero.
ContactEvent ExitOf(uint64_t key, bool trigger, Collider* a, Collider* b) {
  ContactEvent e;
  e.phase = ContactPhase::Exit;
  e.trigger = trigger;
  e.key = key;
  e.a = a;
  e.b = b;
  e.bodyA = a->attachedRigidbody();
  e.bodyB = b->attachedRigidbody();
  return e;
}
}  // namespace

const std::vector<ContactEvent>& ContactTracker::Update(btCollisionDispatcher& dispatcher) {
  Collect(dispatcher);
  events_.clear();
  size_t kept = 0;
  for (Pair& p : pairs_) {
    Collider* a = p.a.Get();
    Collider* b = p.b.Get();
    if (!a || !b) continue;  // removal already ended it
    // A collider turned trigger (or back) ends the pair of one kind and begins the other.
    auto it = std::find_if(current_.begin(), current_.end(),
                           [&](const Found& f) { return f.key == p.key && f.trigger == p.trigger; });
    if (it == current_.end()) {
      events_.push_back(ExitOf(p.key, p.trigger, a, b));
      continue;
    }
    it->matched = true;
    events_.push_back(MakeEvent(ContactPhase::Stay, *it));
    // Compacts in place: kept never passes the pair being read, so nothing unread is overwritten.
    pairs_[kept++] = p;
  }
  pairs_.resize(kept);
  size_t firstNew = events_.size();
  for (const Found& f : current_)
    if (!f.matched) {
      events_.push_back(MakeEvent(ContactPhase::Enter, f));
      pairs_.push_back({f.key, f.trigger, f.a->collider, f.b->collider});
    }
  // New pairs of one step: a fixed order, whatever order Bullet listed them in.
  std::sort(events_.begin() + firstNew, events_.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
  // The new pairs sit at the tail, one per enter event; sorting them the same way makes later
  // stays follow the order of the enters.
  std::sort(pairs_.end() - (events_.size() - firstNew), pairs_.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
  return events_;
}

std::vector<ContactEvent> ContactTracker::Remove(uint32_t colliderId) {
  std::vector<ContactEvent> exits;
  auto involves = [&](const Pair& p) { return uint32_t(p.key >> 32) == colliderId || uint32_t(p.key) == colliderId; };
  // An exit needs both colliders alive, so this has to run before the collider is destroyed; the
  // pair is dropped either way.
  for (const Pair& p : pairs_)
    if (involves(p) && p.a && p.b) exits.push_back(ExitOf(p.key, p.trigger, p.a.Get(), p.b.Get()));
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), involves), pairs_.end());
  return exits;
}

bool ContactTracker::Alive(uint64_t key) const {
  return std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return p.key == key; });
}

}  // namespace engine::phys
