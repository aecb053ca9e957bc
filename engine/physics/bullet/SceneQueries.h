#pragma once
// Ray casts, sphere casts and overlap tests against the registered colliders.
#include <functional>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/bullet/ActorRegistry.h"

namespace engine::phys {

struct QueryFilter {
  uint32_t layerMask = kAllLayers;
  bool triggers = true;
  const RigidBody* ignore = nullptr;  // a body whose colliders the query passes through
};

class SceneQueries {
 public:
  // Rays longer than this (INFINITY among them) are cut to it: Bullet measures along the
  // ray in fractions of its length, and a huge length would blur the hit points.
  static constexpr float kLongestRay = 1000.0f;

  // Every collider along the ray, nearest first, one hit each.
  static std::vector<RaycastHit> RayAll(ActorRegistry& r, Vector3 origin, Vector3 direction, float maxDistance,
                                        QueryFilter filter);
  static bool SphereSweep(ActorRegistry& r, Vector3 origin, float radius, Vector3 direction, float maxDistance,
                          QueryFilter filter, RaycastHit* hit);
  // The legs `next` gives, each swept as SphereSweep does, until one meets something: the number
  // of legs before that one, or of all of them.
  static size_t SphereSweepPath(ActorRegistry& r, const std::function<bool(SweepLeg&)>& next, float radius,
                                QueryFilter filter, RaycastHit* hit);
  static std::vector<Collider*> OverlapSphere(ActorRegistry& r, Vector3 center, float radius, QueryFilter filter);
};

}  // namespace engine::phys
