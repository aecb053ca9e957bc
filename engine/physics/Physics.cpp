/*
 * Static front for the physics world: each call looks the world up through PhysicsWorld::Get and
 * forwards to it, so no state or world pointer is kept here. Queries that report a hit pass the
 * caller's reference on as a pointer. The leg-based sweep is expressed through the path-based one,
 * so both share a single route into the world.
 */
#include "engine/physics/Physics.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

// Needs a filled hit: in a default one both body and collider are null, and the fallback would
// dereference null.
Transform& RaycastHit::transform() const { return body ? body->transform() : collider->transform(); }
// As with a ray hit, collider must be set whenever body is null.
Transform& Collision::transform() const { return body ? body->transform() : collider->transform(); }

Vector3 Physics::gravity() { return PhysicsWorld::Get()->gravity(); }
void Physics::SetGravity(Vector3 g) { PhysicsWorld::Get()->SetGravity(g); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Get()->IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Get()->GetIgnoreLayerCollision(a, b); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Get()->queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get()->queriesHitTriggers = hit; }
void Physics::SyncTransforms() { PhysicsWorld::Get()->SyncTransforms(); }

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get()->Raycast(origin, direction, maxDistance, &hit, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  // The null hit asks only whether something was struck, without details.
  return PhysicsWorld::Get()->Raycast(origin, direction, maxDistance, nullptr, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get()->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit& hit,
                         uint32_t layerMask, QueryTriggerInteraction triggers, const RigidBody* ignore) {
  return PhysicsWorld::Get()->SphereCast(origin, radius, direction, maxDistance, &hit, layerMask, triggers, ignore);
}

size_t Physics::SphereCastLegs(const std::vector<SweepLeg>& legs, float radius, RaycastHit& hit, uint32_t layerMask,
                               QueryTriggerInteraction triggers, const RigidBody* ignore) {
  size_t at = 0;
  // Each call copies one leg out and advances; the comma expression makes the copy count as true.
  // The bounds test comes first, so calls after the last leg keep returning false without reading
  // past the end. Legs are handed out in index order, so the count returned is also the index of
  // the leg that hit: with three legs, 1 means the second one hit and 3 means all were clear.
  return SphereCastPath([&](SweepLeg& leg) { return at < legs.size() && (leg = legs[at++], true); }, radius, hit, layerMask,
                        triggers, ignore);
}

size_t Physics::SphereCastPath(const std::function<bool(SweepLeg&)>& next, float radius, RaycastHit& hit,
                               uint32_t layerMask, QueryTriggerInteraction triggers, const RigidBody* ignore) {
  // The count alone does not tell a hit from a clear path: 2 is a hit on the third leg if next
  // supplied three, but a clear path if it supplied two. Callers have to compare it with the
  // number of legs they handed out.
  return PhysicsWorld::Get()->SphereCastPath(next, radius, &hit, layerMask, triggers, ignore);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get()->OverlapSphere(center, radius, layerMask, triggers);
}

}  // namespace engine
