/*
 * Ties one simulation to the engine's fixed step and frame hooks, and passes component
 * registration and scene queries on to it. A fixed step checks the hierarchy, reads poses from the
 * scene, steps, handles the resulting poses and then delivers contact events; the frame hook only
 * blends poses between steps. A component's entry pointer doubles as its registered flag, so
 * repeated adds and removes do nothing. Queries sync transforms first, so they see moves made
 * since the last step.
 */
#include "engine/physics/PhysicsWorld.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/ContactDelivery.h"
#include "engine/physics/bullet/PoseSync.h"
#include "engine/physics/bullet/SceneQueries.h"
#include "engine/physics/bullet/Simulation.h"

namespace engine {
namespace {
// Logs under the caller's name and returns false, so callers can stop before a bad index reaches
// the layer table.
bool ValidLayer(int layer, const char* what) {
  if (layer >= 0 && layer < kLayerCount) return true;
  Console::Error(std::string(what) + ": layer " + std::to_string(layer) + " is outside 0..31");
  return false;
}
}  // namespace

PhysicsWorld::PhysicsWorld() : sim_(std::make_unique<phys::Simulation>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Get() {
  return &Engine::Current().System<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(Vector3 g) {
  // One NaN or infinite component would spread into velocities and then poses, so the whole vector
  // is refused.
  if (!phys::IsFinite(g)) {
    Console::Error("Physics gravity must be finite; kept the previous value");
    return;
  }
  gravity_ = g;
  // The registry also wakes the dynamic bodies, so sleeping ones react to the new gravity.
  sim_->registry.SetGravity(g);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a, "IgnoreLayerCollision") || !ValidLayer(b, "IgnoreLayerCollision")) return;
  // A refresh touches every object on either layer, so an unchanged pair stops here.
  if (sim_->scene.Ignored(a, b) == ignore) return;
  // The table changes before the refresh, so refreshed objects meet the new rule.
  sim_->scene.SetIgnored(a, b, ignore);
  sim_->registry.RefreshLayers(a, b);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  // A bad layer is logged and reads as not ignored.
  if (!ValidLayer(a, "GetIgnoreLayerCollision") || !ValidLayer(b, "GetIgnoreLayerCollision")) return false;
  return sim_->scene.Ignored(a, b);
}

// ------------------------------------------------------------------ frame

void PhysicsWorld::FixedStep(float dt) {
  // Damping is derived from the step length, so a new dt makes the registry recompute every body's
  // settings. The field starts at 0, so the first real step passes this test.
  if (dt != stepLength_) {
    stepLength_ = dt;
    sim_->registry.SetStepLength(dt);
  }
  // Runs before the pose sync, because it may rebuild colliders whose parents or scale changed and
  // so give them a new owner or offset.
  sim_->registry.CheckStructure();
  phys::PoseSync::FromScene(sim_->registry);
  phys::PoseSync::BeforeStep(sim_->registry, dt);
  sim_->scene.Step(dt);
  ++steps_;
  phys::PoseSync::AfterStep(sim_->registry);
  // Delivery comes last, once the step's poses have been dealt with.
  DeliverAll(sim_->contacts.Update(sim_->scene.dispatcher()));
}

void PhysicsWorld::AfterUpdate() {
  float fixed = Time::fixedDeltaTime();
  // With an accumulator of 0.005 and a fixed step of 0.02, alpha is 0.25. A fixed step of 0 gives
  // 1 instead of a division by zero.
  float alpha = fixed > 0 ? static_cast<float>(Engine::Current().time().accumulator / fixed) : 1.0f;
  phys::PoseSync::Interpolate(sim_->registry, Clamp01(alpha));
}

void PhysicsWorld::DeliverAll(const std::vector<phys::ContactEvent>& events) {
  for (const phys::ContactEvent& e : events) phys::ContactDelivery::Deliver(e, sim_->contacts);
}

// The opening stages of FixedStep without advancing time.
void PhysicsWorld::SyncTransforms() {
  sim_->registry.CheckStructure();
  phys::PoseSync::FromScene(sim_->registry);
}

// ------------------------------------------------------------------ registration

void PhysicsWorld::AddCollider(Collider* c) {
  // A second add would create another entry and lose the pointer to the first.
  if (c->entry_) return;
  c->world_ = this;
  c->entry_ = sim_->registry.AddCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  phys::ColliderEntry* e = c->entry_;
  if (!e) return;
  // The exit events are collected first, because RemoveCollider frees the entry and its id with
  // it.
  std::vector<phys::ContactEvent> exits = sim_->contacts.Remove(e->id);
  sim_->registry.RemoveCollider(e);
  // Cleared before delivery, so a handler that removes or changes this collider again returns
  // early.
  c->entry_ = nullptr;
  // The survivors hear of it now, while the leaving collider still exists.
  DeliverAll(exits);
}

void PhysicsWorld::ColliderChanged(Collider* c) {
  // An unregistered collider needs nothing: AddCollider builds the shape from its values at that
  // time.
  if (c->entry_) sim_->registry.RebuildCollider(c->entry_);
}

void PhysicsWorld::AddBody(RigidBody* b) {
  if (b->entry_) return;
  b->world_ = this;
  // Stays null when the object already has a registered body; that RigidBody then works from its
  // own fields.
  b->entry_ = sim_->registry.AddBody(b);
}

void PhysicsWorld::RemoveBody(RigidBody* b) {
  if (!b->entry_) return;
  // The body's colliders stay registered and move to the next body up the hierarchy, or stand
  // alone.
  sim_->registry.RemoveBody(b->entry_);
  b->entry_ = nullptr;
}

void PhysicsWorld::BodyChanged(RigidBody* b) {
  if (b->entry_) sim_->registry.ApplySettings(b->entry_);
}

// ------------------------------------------------------------------ queries

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction q) const {
  return q == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit, uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
  // Gathers all hits and keeps the first, so the order RayAll returns decides which one is
  // reported. The hit pointer may be null when only the yes or no matters.
  std::vector<RaycastHit> all = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
  if (all.empty()) return false;
  if (hit) *hit = all.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
  SyncTransforms();
  return phys::SceneQueries::RayAll(sim_->registry, origin, direction, maxDistance, {layerMask, HitsTriggers(triggers)});
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit* hit,
                              uint32_t layerMask, QueryTriggerInteraction triggers, const RigidBody* ignore) {
  SyncTransforms();
  return phys::SceneQueries::SphereSweep(sim_->registry, origin, radius, direction, maxDistance,
                                         {layerMask, HitsTriggers(triggers), ignore}, hit);
}

size_t PhysicsWorld::SphereCastPath(const std::function<bool(SweepLeg&)>& next, float radius, RaycastHit* hit,
                                    uint32_t layerMask, QueryTriggerInteraction triggers, const RigidBody* ignore) {
  // One sync serves the whole path, where separate SphereCast calls would sync for each leg.
  SyncTransforms();
  return phys::SceneQueries::SphereSweepPath(sim_->registry, next, radius, {layerMask, HitsTriggers(triggers), ignore},
                                             hit);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
  SyncTransforms();
  return phys::SceneQueries::OverlapSphere(sim_->registry, center, radius, {layerMask, HitsTriggers(triggers)});
}

}  // namespace engine
