/*
 * Answers ray, sphere sweep and overlap queries by handing Bullet a collector that carries the
 * caller's filter. Bullet asks the collector about whole objects first (Passes), then reports
 * exact hits, which Accept maps to a ColliderEntry and checks by layer. The kept hits are ordered
 * by distance or id and turned into engine results. SphereSweepPath adds a cheap bounds test in
 * front, so legs far from everything cost no Bullet sweep. Collider poses are read as they stand
 * in Bullet, so PoseSync::FromScene has to run first.
 */
#include "engine/physics/bullet/SceneQueries.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/BulletConvert.h"

namespace engine::phys {
namespace {

bool LayerPasses(const ColliderEntry* e, const QueryFilter& f) {
  return (f.layerMask & LayerBit(ActorRegistry::LayerOf(e->collider->Object()))) != 0;
}

// Whole objects are sorted out here; a body's children by their own layer once hit. A body none
// of whose colliders the mask lets through cannot give a hit, so Bullet is spared its shapes.
bool Passes(const btBroadphaseProxy* proxy, const QueryFilter& f) {
  const ObjectTag* tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!tag) return false;
  if (tag->trigger && !f.triggers) return false;
  // The owner is compared too, so a body's triggers are ignored along with its solid shapes.
  if (f.ignore && ((tag->body && tag->body->body == f.ignore) || (tag->owner && tag->owner->body == f.ignore))) return false;
  if (tag->collider) return (f.layerMask & LayerBit(tag->layer)) != 0;
  if (!tag->body) return true;
  const std::vector<ColliderEntry*>& solids = tag->body->solids;
  // A body with no solid colliders fails here, as any_of is false for an empty list.
  return std::any_of(solids.begin(), solids.end(), [&](const ColliderEntry* e) { return LayerPasses(e, f); });
}

// For a compound shape Bullet passes the child's index in m_triangleIndex, which picks the
// collider within the body; -1 stands for a shape without parts. Null means the hit does not
// count.
ColliderEntry* Accept(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info, const QueryFilter& f) {
  ColliderEntry* e = ColliderOf(object, info ? info->m_triangleIndex : -1);
  return e && LayerPasses(e, f) ? e : nullptr;
}

struct Hit {
  ColliderEntry* entry;
  float fraction;
  btVector3 normal;
  btVector3 point;
};

struct RayCollector : btCollisionWorld::RayResultCallback {
  QueryFilter filter;
  btVector3 from, to;
  std::vector<Hit> hits;
  // Overriding this replaces Bullet's own group and mask test, so the filter alone decides here.
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Passes(proxy, filter); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderEntry* e = Accept(r.m_collisionObject, r.m_localShapeInfo, filter);
    if (!e) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The point is found from the fraction: 0.25 on a ray 40 long lies 10 from its start.
    hits.push_back({e, r.m_hitFraction, n.normalized(), from.lerp(to, r.m_hitFraction)});
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;  // keep going: we want every hit
  }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  QueryFilter filter;
  // Real fractions end at 1, so starting at 2 lets the first accepted hit win, and best.entry is
  // not read while it is still null.
  Hit best{nullptr, 2.0f, {}, {}};
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Passes(proxy, filter); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    ColliderEntry* e = Accept(r.m_hitCollisionObject, r.m_localShapeInfo, filter);
    // A sweep that starts inside a collider does not report it.
    if (!e || r.m_hitFraction <= 0) return m_closestHitFraction;
    // A farther hit loses, and between equal fractions the lower id is kept.
    if (r.m_hitFraction > best.fraction || (r.m_hitFraction == best.fraction && e->id > best.entry->id))
      return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    best = {e, r.m_hitFraction, n.normalized(), r.m_hitPointLocal};
    // Lowering the limit lets Bullet skip whatever lies beyond the best hit so far.
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  QueryFilter filter;
  const btCollisionObject* probe = nullptr;
  std::vector<ColliderEntry*> found;
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Passes(proxy, filter); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet may put the probe on either side of the pair, so the other object and its child index
    // must be taken from the same side.
    bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    btCollisionWorld::LocalShapeInfo info{-1, probeFirst ? index1 : index0};
    // A positive distance means the surfaces are still apart, which is no overlap.
    if (cp.getDistance() > 0) return 0;
    if (ColliderEntry* e = Accept(other, &info, filter))
      if (std::find(found.begin(), found.end(), e) == found.end()) found.push_back(e);
    return 0;
  }
};

// The length must be the one Bullet was given, after any cut: fraction 0.25 of an endless ray cut
// to 1000 is 250. For a sweep this is how far the sphere's centre travelled, not the distance to
// the contact point.
RaycastHit ToHit(const Hit& h, float length) {
  RaycastHit out;
  out.point = FromBt(h.point);
  out.normal = FromBt(h.normal);
  out.distance = h.fraction * length;
  out.collider = h.entry->collider;
  out.body = h.entry->owner ? h.entry->owner->body : nullptr;
  out.object = &h.entry->collider->Object();
  return out;
}

// A usable ray: unit direction and a finite length, or false.
bool Ray(Vector3 origin, Vector3& direction, float& maxDistance) {
  float len = glm::length(direction);
  // Written as negated comparisons so that NaN fails as well. The arguments are still unchanged
  // when false is returned.
  if (!IsFinite(origin) || !(len > 1e-12f) || !std::isfinite(len) || !(maxDistance > 0)) return false;
  // For example (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8).
  direction /= len;
  maxDistance = std::min(maxDistance, SceneQueries::kLongestRay);
  return true;
}

}  // namespace

std::vector<RaycastHit> SceneQueries::RayAll(ActorRegistry& r, Vector3 origin, Vector3 direction, float maxDistance,
                                             QueryFilter filter) {
  std::vector<RaycastHit> out;
  if (!Ray(origin, direction, maxDistance)) return out;
  RayCollector c;
  c.filter = filter;
  c.from = ToBt(origin);
  c.to = ToBt(origin + direction * maxDistance);
  r.scene().world().rayTest(c.from, c.to, c);
  // Nearest first; one hit per collider; equal distances in registration order.
  std::sort(c.hits.begin(), c.hits.end(), [](const Hit& a, const Hit& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.entry->id < b.entry->id;
  });
  std::vector<const ColliderEntry*> seen;
  // The list is sorted, so the first hit met for a collider is its nearest and later ones can be
  // dropped.
  for (const Hit& h : c.hits) {
    if (std::find(seen.begin(), seen.end(), h.entry) != seen.end()) continue;
    seen.push_back(h.entry);
    out.push_back(ToHit(h, maxDistance));
  }
  return out;
}

// Reports the first collider met. The hit pointer may be null, and what it points to is left alone
// when nothing is met.
bool SceneQueries::SphereSweep(ActorRegistry& r, Vector3 origin, float radius, Vector3 direction, float maxDistance,
                               QueryFilter filter, RaycastHit* hit) {
  if (!Ray(origin, direction, maxDistance) || !(radius > 0)) return false;
  btSphereShape sphere(radius);
  SweepCollector c;
  c.filter = filter;
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction * maxDistance));
  r.scene().world().convexSweepTest(&sphere, from, to, c, 0);
  if (!c.best.entry) return false;
  if (hit) *hit = ToHit(c.best, maxDistance);
  return true;
}

namespace {
// Beyond this a sweep's sphere is well clear of a collider's bounds: Bullet reports contacts
// within a few millimetres of a shape (its margin within the bounds).
constexpr btScalar kClearance = 0.1f;

// Where a sweep could meet a collider: its bounding box, or for a plane (whose box is boundless)
// its half-spaces.
struct Reach {
  bool plane = false;
  btVector3 lo, hi;
  btVector3 normal;
  btScalar constant = 0;
};

// Uses the same Passes test as the sweep itself, so no object the sweep could meet is left out. An
// object without a broadphase handle is not one the sweep can find.
std::vector<Reach> ReachOf(btCollisionWorld& world, const QueryFilter& filter) {
  std::vector<Reach> out;
  const btCollisionObjectArray& objects = world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject* o = objects[i];
    const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    if (!proxy || !Passes(proxy, filter)) continue;
    Reach r;
    // The shape where it stands now, as the sweep meets it (a body's broadphase box can trail a
    // step behind).
    const btCollisionShape* shape = o->getCollisionShape();
    shape->getAabb(o->getWorldTransform(), r.lo, r.hi);
    // The plane constant is read unscaled, so a scaled plane keeps its boundless box instead;
    // Clear then cannot rule it out and the real sweep decides.
    if (shape->getShapeType() == STATIC_PLANE_PROXYTYPE && shape->getLocalScaling() == btVector3(1, 1, 1)) {
      const auto* plane = static_cast<const btStaticPlaneShape*>(shape);
      const btTransform& t = o->getWorldTransform();
      r.plane = true;
      r.normal = t.getBasis() * plane->getPlaneNormal();
      // Moves the plane into world space: an upward plane with constant 0 on an object at y = 2
      // gets constant 2.
      r.constant = plane->getPlaneConstant() + r.normal.dot(t.getOrigin());
    }
    out.push_back(r);
  }
  return out;
}

// Whether the sphere swept from `from` to `to` stays clear of every collider's reach.
bool Clear(const std::vector<Reach>& reach, const btVector3& from, const btVector3& to, btScalar radius) {
  // Errs towards false: a needless false costs one sweep, while a wrong true would lose a hit. A
  // radius of 0.5 gives a margin of 0.6.
  const btScalar margin = radius + kClearance;
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  lo -= btVector3(margin, margin, margin);
  hi += btVector3(margin, margin, margin);
  for (const Reach& r : reach) {
    if (r.plane) {
      const btScalar a = r.normal.dot(from) - r.constant, b = r.normal.dot(to) - r.constant;
      // Distance to a plane changes evenly along the path, so the two ends bound it. With margin
      // 0.6, ends at 3 and 1 are clear, but 3 and 0.4 are not.
      if (std::min(a, b) > margin || std::max(a, b) < -margin) continue;
      return false;
    }
    // Boxes meet just when they overlap on all three axes; a gap on one is enough to move on.
    if (lo.x() <= r.hi.x() && hi.x() >= r.lo.x() && lo.y() <= r.hi.y() && hi.y() >= r.lo.y() && lo.z() <= r.hi.z() &&
        hi.z() >= r.lo.z())
      return false;
  }
  return true;
}
}  // namespace

size_t SceneQueries::SphereSweepPath(ActorRegistry& r, const std::function<bool(SweepLeg&)>& next, float radius,
                                     QueryFilter filter, RaycastHit* hit) {
  size_t count = 0;
  SweepLeg leg;
  // Such a sphere meets nothing, but the legs must still be drawn from the callback to be counted.
  if (!(radius > 0)) {
    while (next(leg)) ++count;
    return count;
  }
  // Gathered once for the whole path, so `next` must not move, add or remove colliders while it
  // runs.
  const std::vector<Reach> reach = ReachOf(r.scene().world(), filter);
  for (; next(leg); ++count) {
    Vector3 direction = leg.direction;
    float maxDistance = leg.maxDistance;
    // A leg with no usable ray counts as one that met nothing, as SphereSweep would have it.
    if (!Ray(leg.origin, direction, maxDistance)) continue;
    if (Clear(reach, ToBt(leg.origin), ToBt(leg.origin + direction * maxDistance), radius)) continue;
    // The count has not yet been raised for this leg, so a hit on the third leg returns 2.
    if (SphereSweep(r, leg.origin, radius, leg.direction, leg.maxDistance, filter, hit)) return count;
  }
  return count;
}

std::vector<Collider*> SceneQueries::OverlapSphere(ActorRegistry& r, Vector3 center, float radius, QueryFilter filter) {
  std::vector<Collider*> out;
  if (!IsFinite(center) || !(radius > 0) || !std::isfinite(radius)) return out;
  btSphereShape sphere(radius);
  // The probe is not added to the world; it and its shape need to last just for the contactTest
  // call.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCollector c;
  c.filter = filter;
  c.probe = &probe;
  r.scene().world().contactTest(&probe, c);
  // Sorted by id so that the result does not depend on the order in which Bullet visits pairs.
  std::sort(c.found.begin(), c.found.end(), [](auto* a, auto* b) { return a->id < b->id; });
  for (ColliderEntry* e : c.found) out.push_back(e->collider);
  return out;
}

}  // namespace engine::phys
