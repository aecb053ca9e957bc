/*
 * Turns one tracked contact event into callbacks on the components of both colliders and their
 * bodies. Deliver runs side A and then side B; DeliverSide lists the recipients, builds a
 * Collision seen from its own side, and calls them one at a time. Callbacks can destroy objects or
 * end the pair, so references and the tracker are asked again between calls. The contact points
 * live in the tracker, so an event has to be delivered before the tracker's next Update.
 */
#include "engine/physics/bullet/ContactDelivery.h"

#include <exception>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/BulletConvert.h"

namespace engine::phys {
namespace {

struct Side {
  Collider* self;
  RigidBody* selfBody;
  Collider* other;
  RigidBody* otherBody;
  bool first;  // side A: Bullet's normals point towards it
};

// A pair is stored once, seen from A, so side B gets the normals, impulse and velocity negated.
// With A falling at (0, -5, 0) onto a resting B, side A reads a relative velocity of (0, 5, 0) and
// side B (0, -5, 0). Exit events carry no points or velocities, so their contact list is empty and
// both vectors stay zero.
Collision MakeCollision(const ContactEvent& e, const ContactTracker& tracker, const Side& s) {
  Collision c;
  c.collider = s.other;
  c.body = s.otherBody;
  c.object = &s.other->Object();
  const RawContact* points = tracker.points(e);
  float sign = s.first ? 1.0f : -1.0f;
  btVector3 impulse(0, 0, 0);
  for (size_t i = 0; i < e.pointCount; ++i) {
    const RawContact& p = points[i];
    ContactPoint cp;
    cp.point = FromBt(s.first ? p.onB : p.onA);
    cp.normal = FromBt(p.normalOnB * sign);
    cp.separation = p.distance;
    cp.thisCollider = s.self;
    cp.otherCollider = s.other;
    c.contacts.push_back(cp);
    impulse += p.normalOnB * (p.impulse * sign);
  }
  c.impulse = FromBt(impulse);
  c.relativeVelocity = FromBt(s.first ? e.velocityB - e.velocityA : e.velocityA - e.velocityB);
  return c;
}

bool Receives(Component* c) {
  return c && c->isActiveAndEnabled() && !c->Object().destroyed() && !Engine::Current().IsDestroyQueued(c);
}

// A thrown exception is logged and goes no further, so the remaining recipients still get their
// call.
void Call(Component* c, const ContactEvent& e, const Collision& collision, Collider& other) {
  try {
    if (e.trigger) {
      if (e.phase == ContactPhase::Enter) c->OnTriggerEnter(other);
      else if (e.phase == ContactPhase::Stay) c->OnTriggerStay(other);
      else c->OnTriggerExit(other);
    } else {
      if (e.phase == ContactPhase::Enter) c->OnCollisionEnter(collision);
      else if (e.phase == ContactPhase::Stay) c->OnCollisionStay(collision);
      else c->OnCollisionExit(collision);
    }
  } catch (const std::exception& ex) {
    Console::Error("A contact callback of " + c->name() + " threw: " + ex.what());
  } catch (...) {
    Console::Error("A contact callback of " + c->name() + " threw");
  }
}

uint8_t IdleBit(const ContactEvent& e) {
  if (e.trigger)
    return e.phase == ContactPhase::Enter  ? Component::kIdleTriggerEnter
           : e.phase == ContactPhase::Stay ? Component::kIdleTriggerStay
                                           : Component::kIdleTriggerExit;
  return e.phase == ContactPhase::Enter  ? Component::kIdleCollisionEnter
         : e.phase == ContactPhase::Stay ? Component::kIdleCollisionStay
                                         : Component::kIdleCollisionExit;
}

// A component whose type has been found not to override the call would do nothing with it.
bool Skips(const Component* c, uint8_t bit) { return c && (c->idleContacts() & bit); }

void DeliverSide(const ContactEvent& e, const ContactTracker& tracker, const Side& s) {
  const SceneObject& own = s.self->Object();
  const SceneObject* body = s.selfBody && &s.selfBody->Object() != &own ? &s.selfBody->Object() : nullptr;
  // Most sides (the court's, a stay on a plain collider) have nobody who does anything with it.
  const uint8_t bit = IdleBit(e);
  auto anyListens = [bit](const SceneObject& o) {
    for (const auto& c : o.components())
      if (!Skips(c.get(), bit)) return true;
    return false;
  };
  if (!anyListens(own) && !(body && anyListens(*body))) return;
  // A separate list of references, because a callback may add or remove components while the loop
  // runs.
  std::vector<Ref<Component>> recipients;
  recipients.reserve(own.components().size() + (body ? body->components().size() : 0));
  auto add = [&](const SceneObject& o) {
    for (const auto& c : o.components()) recipients.emplace_back(c.get());
  };
  add(own);
  if (body) add(*body);
  // Made before the first call, from the contact as it stands before any game code runs; a side
  // nobody receives needs none.
  Collision collision;
  // Trigger callbacks take the other collider, not a Collision, so none is built for them.
  bool made = e.trigger;
  Ref<Collider> self(s.self), other(s.other);
  for (auto& r : recipients) {
    if (!self || !other) return;
    // Exit is exempt because the tracker drops a pair before its exit is delivered.
    if (e.phase != ContactPhase::Exit && !tracker.Alive(e.key)) return;
    Component* c = r.Get();
    // Judged right before the call, since an earlier recipient may have disabled or destroyed this
    // one.
    if (Skips(c, bit) || !Receives(c)) continue;
    if (!made) {
      collision = MakeCollision(e, tracker, s);
      made = true;
    }
    Call(c, e, collision, *s.other);
  }
}

}  // namespace

void ContactDelivery::Deliver(const ContactEvent& e, const ContactTracker& tracker) {
  Collider* a = e.a.Get();
  Collider* b = e.b.Get();
  if (!a || !b) return;
  if (e.phase != ContactPhase::Exit && !tracker.Alive(e.key)) return;
  DeliverSide(e, tracker, {a, e.bodyA.Get(), b, e.bodyB.Get(), true});
  // Side A's callbacks may have destroyed either collider, so the pointers are fetched anew.
  a = e.a.Get();
  b = e.b.Get();
  if (!a || !b) return;
  DeliverSide(e, tracker, {b, e.bodyB.Get(), a, e.bodyA.Get(), false});
}

}  // namespace engine::phys
