/*
 * Carries poses both ways between scene Transforms and Bullet objects, using Transform version
 * numbers to tell who moved what. FromScene hands scene changes and pending moves to Bullet,
 * BeforeStep notes the pose to blend from, AfterStep copies results back, and Interpolate blends
 * between the two. Each write back to a Transform stores its new version in the BodyEntry, so the
 * next FromScene does not take it for a move by game code.
 */
#include "engine/physics/bullet/PoseSync.h"

#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/BulletConvert.h"

namespace engine::phys {
namespace {

bool Differs(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() > 1e-10f ||
         std::abs(a.getRotation().dot(b.getRotation())) < 1.0f - 1e-6f;
}

void Write(Transform& t, const btTransform& pose) {
  t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
}

// The interpolation pose and b.previous take the new pose too, so Interpolate has no jump to blend
// across. A sleeping body is woken, and its box is refreshed so that queries before the next step
// find it here.
void Teleport(BulletScene& scene, BodyEntry& b, const btTransform& pose) {
  b.rb->setWorldTransform(pose);
  b.rb->setInterpolationWorldTransform(pose);
  b.rb->activate(true);
  b.previous = pose;
  scene.world().updateSingleAabb(b.rb.get());
}

void Place(BulletScene& scene, btRigidBody& object, const btTransform& pose) {
  object.setWorldTransform(pose);
  object.setInterpolationWorldTransform(pose);
  scene.world().updateSingleAabb(&object);
}

// Colliders on child objects of a body may be moved by game code or animation. A child whose
// transform has the version it had when last checked is where it was then (the version counts
// the body's moves too, the body being above it).
void FollowChildren(BodyEntry& b, std::vector<ColliderEntry*>& rebuild) {
  std::optional<btTransform> bodyPose;
  auto follow = [&](ColliderEntry* c) {
    if (&c->collider->Object() == &b.body->Object()) return false;
    const unsigned long long version = c->collider->transform().version();
    if (version == c->followed) return false;
    // Stored before the comparison, so a move of the whole body costs one check per child, not one
    // per call.
    c->followed = version;
    if (!bodyPose) bodyPose = PoseOf(b.body->transform());
    btTransform offset = bodyPose->inverseTimes(c->WorldPose());
    if (!Differs(offset, c->bodyOffset)) return false;
    c->bodyOffset = offset;
    return true;
  };
  for (ColliderEntry* c : b.solids)
    if (follow(c)) {
      if (c->childIndex >= 0) b.compound->updateChildTransform(c->childIndex, c->bodyOffset, true);
      else rebuild.push_back(c);  // a single shape that is no longer centred needs a compound
    }
  for (ColliderEntry* c : b.triggers) follow(c);
}

}  // namespace

void PoseSync::FromScene(ActorRegistry& registry) {
  BulletScene& scene = registry.scene();
  std::vector<ColliderEntry*> rebuild;
  for (auto& owned : registry.bodies()) {
    BodyEntry& b = *owned;
    Transform& t = b.body->transform();
    btRigidBody* rb = b.rb.get();
    bool moved = false;
    btTransform target;
    // A request for one half keeps the other from Bullet's current pose: a rotation alone leaves
    // the position as it is.
    if (b.movePosition || b.moveRotation) {
      const btTransform& now = rb->getWorldTransform();
      target = btTransform(b.moveRotation ? ToBt(*b.moveRotation) : now.getRotation(),
                           b.movePosition ? ToBt(*b.movePosition) : now.getOrigin());
      b.movePosition.reset();
      b.moveRotation.reset();
      b.writeAfterStep = true;
      moved = true;
    } else if (t.version() != b.version) {
      target = PoseOf(t);
      b.version = t.version();
      moved = true;
    }
    if (moved) {
      // A kinematic body must not go through Teleport: that also sets the interpolation pose, and
      // Bullet gets the velocity from the difference between the two.
      if (b.kinematic()) {
        // Bullet derives the kinematic velocity from this move, so what it meets is pushed.
        rb->setWorldTransform(target);
        scene.world().updateSingleAabb(rb);
      } else {
        Teleport(scene, b, target);
      }
    }
    FollowChildren(b, rebuild);
    // Done even if the body did not move in this call, because the last step may have moved it.
    for (ColliderEntry* c : b.triggers) Place(scene, *c->object, rb->getWorldTransform() * c->bodyOffset);
  }
  // Left until the walk over the bodies and their collider lists is over, so a rebuild cannot
  // disturb it.
  for (ColliderEntry* c : rebuild) registry.RebuildCollider(c);

  for (auto& owned : registry.colliders()) {
    ColliderEntry& c = *owned;
    if (c.owner || !c.object) continue;
    unsigned long long v = c.collider->transform().version();
    if (v == c.version) continue;
    c.version = v;
    Place(scene, *c.object, c.WorldPose());
  }
}

void PoseSync::BeforeStep(ActorRegistry& registry, float dt) {
  for (auto& owned : registry.bodies()) {
    BodyEntry& b = *owned;
    btRigidBody* rb = b.rb.get();
    b.previous = rb->getWorldTransform();
    b.velocityBefore = rb->getLinearVelocity();
    if (!b.pendingAngularAcceleration.isZero()) {
      if (!b.kinematic()) {
        // The angular factor works per axis, so an axis with factor 0 gains no spin. An
        // acceleration of 10 over a dt of 0.02 adds 0.2 to the velocity.
        rb->setAngularVelocity(rb->getAngularVelocity() + b.pendingAngularAcceleration * dt * rb->getAngularFactor());
        rb->activate(true);
      }
      b.pendingAngularAcceleration.setZero();
    }
  }
}

void PoseSync::AfterStep(ActorRegistry& registry) {
  for (auto& owned : registry.bodies()) {
    BodyEntry& b = *owned;
    Transform& t = b.body->transform();
    b.hasStepped = true;
    // An interpolated dynamic body is left to Interpolate. A sleeping one is written just when a
    // requested move is waiting to be shown.
    bool write = b.kinematic() ? b.writeAfterStep : (!b.body->interpolation() && (b.rb->isActive() || b.writeAfterStep));
    b.writeAfterStep = false;
    if (!write) continue;
    Write(t, b.rb->getWorldTransform());
    b.version = t.version();
  }
}

void PoseSync::Interpolate(ActorRegistry& registry, float alpha) {
  for (auto& owned : registry.bodies()) {
    BodyEntry& b = *owned;
    if (!b.hasStepped || b.kinematic() || !b.body->interpolation()) continue;
    Transform& t = b.body->transform();
    if (t.version() != b.version) continue;  // game code placed it: the next step takes that
    const btTransform& now = b.rb->getWorldTransform();
    // With alpha 0.25, a body that went from x = 1 to x = 3 in the step is shown at 1.5.
    btTransform pose(b.previous.getRotation().slerp(now.getRotation(), alpha),
                     b.previous.getOrigin().lerp(now.getOrigin(), alpha));
    Write(t, pose);
    b.version = t.version();
  }
}

}  // namespace engine::phys
