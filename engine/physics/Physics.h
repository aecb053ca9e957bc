#pragma once
// World-wide physics settings and scene queries of the current engine.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr int kLayerCount = 32;
constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }

// Whether a query sees trigger colliders. UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
  Collider* collider = nullptr;
  RigidBody* body = nullptr;      // the collider's body, null when static
  SceneObject* object = nullptr;  // the collider's scene object
  Transform& transform() const;   // the body's transform when there is one, else the collider's
};

// One leg of a path swept in turn: as SphereCast's origin, direction and maxDistance.
struct SweepLeg {
  Vector3 origin{0};
  Vector3 direction{0};
  float maxDistance = 0;
};

class Physics {
 public:
  static Vector3 gravity();
  static void SetGravity(Vector3 g);

  // Colliders on layers a and b stop (or start again) meeting: no contacts, no triggers.
  // Queries are filtered by their own layer mask only.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // Moves colliders whose Transform was changed since the last step to their new pose. Every
  // query does this first, so it sees the scene as game code left it.
  static void SyncTransforms();

  // Closest hit along the ray within maxDistance (may be INFINITY); direction need not be unit
  // length. A collider the ray starts inside is not hit.
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = INFINITY, uint32_t layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider along the ray, nearest first, one hit per collider.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = INFINITY,
                                            uint32_t layerMask = kAllLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A sphere swept along the ray: the first collider it would touch on the way. Colliders it
  // already overlaps at the start are not reported, nor those of `ignore` (a body that sweeps
  // its own future path, wherever it is now).
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit& hit,
                         uint32_t layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                         const RigidBody* ignore = nullptr);
  // The legs swept in order, each as SphereCast sweeps it, until one meets something: its index
  // (and `hit`), or legs.size(). The transforms are synced once for all the legs, and a leg whose
  // path is clear of every collider's bounds is passed over without a sweep.
  static size_t SphereCastLegs(const std::vector<SweepLeg>& legs, float radius, RaycastHit& hit,
                               uint32_t layerMask = kAllLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                               const RigidBody* ignore = nullptr);
  // The same for legs made as they are swept: `next` fills in the next leg, or returns false when
  // the path ends. A path that ends early on a hit is not stepped further. Returns the number of
  // legs before the one that met something (and `hit`), or of all legs when none did.
  static size_t SphereCastPath(const std::function<bool(SweepLeg&)>& next, float radius, RaycastHit& hit,
                               uint32_t layerMask = kAllLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                               const RigidBody* ignore = nullptr);
  // Colliders overlapping the sphere, in the order they were added to the world.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
