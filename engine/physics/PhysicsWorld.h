#pragma once
// The physics system of an engine: one Bullet world stepped once per fixed step, the
// registration of bodies and colliders, transform sync, interpolation and contact delivery.
// Game code talks to it through Physics, RigidBody and the colliders.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace phys {
struct Simulation;
struct ContactEvent;
}

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  static PhysicsWorld* Get();  // of the current engine; created on first use

  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 g);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  bool queriesHitTriggers = true;

  void SyncTransforms();
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit, uint32_t layerMask,
               QueryTriggerInteraction triggers);
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                                     QueryTriggerInteraction triggers);
  bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit* hit,
                  uint32_t layerMask, QueryTriggerInteraction triggers, const RigidBody* ignore = nullptr);
  size_t SphereCastPath(const std::function<bool(SweepLeg&)>& next, float radius, RaycastHit* hit, uint32_t layerMask,
                        QueryTriggerInteraction triggers, const RigidBody* ignore);
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                       QueryTriggerInteraction triggers);

  void FixedStep(float dt) override;
  void AfterUpdate() override;

  // Used by the components.
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void ColliderChanged(Collider* c);
  void AddBody(RigidBody* b);
  void RemoveBody(RigidBody* b);
  void BodyChanged(RigidBody* b);
  phys::Simulation& simulation() { return *sim_; }

  size_t stepCount() const { return steps_; }

 private:
  bool HitsTriggers(QueryTriggerInteraction q) const;
  Vector3 gravity_{0, -9.81f, 0};
  void DeliverAll(const std::vector<phys::ContactEvent>& events);
  std::unique_ptr<phys::Simulation> sim_;
  float stepLength_ = 0;
  size_t steps_ = 0;
};

}  // namespace engine
