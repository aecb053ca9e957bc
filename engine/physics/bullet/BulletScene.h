#pragma once
// The Bullet world and its settings: which object pairs may meet (layers, triggers, bodies)
// and how surface materials combine. Internal to engine/physics.
#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "engine/physics/bullet/Entries.h"

namespace engine::phys {

// Bullet's dynamics world, with the contacts of swept (continuous) bodies repaired: Bullet
// puts them at the body's centre and bounces them from stale points, which brakes and spins a
// fast ball wrongly when it lands.
class SweptDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar timeStep) override;
  void integrateTransforms(btScalar timeStep) override;

 private:
  btAlignedObjectArray<btScalar> approachSpeed_;  // per predictive manifold, before the solve
};

class BulletScene {
 public:
  BulletScene();
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;

  btDiscreteDynamicsWorld& world() { return world_; }
  btCollisionDispatcher& dispatcher() { return dispatcher_; }

  void Add(btRigidBody* object);
  void Remove(btRigidBody* object);
  // Drops the object's pairs so they are judged again under the current rules.
  void Refresh(btRigidBody* object);
  // Exactly one Bullet step of dt: the engine's fixed step is the only clock.
  void Step(float dt);

  void SetIgnored(int a, int b, bool ignore);
  bool Ignored(int a, int b) const;
  bool ShouldMeet(const ObjectTag* a, const ObjectTag* b) const;

 private:
  struct PairFilter : btOverlapFilterCallback {
    const BulletScene* scene = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  };
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  SweptDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  PairFilter filter_;
  uint32_t ignored_[32] = {};
};

const ObjectTag* TagOf(const btCollisionObject* object);

}  // namespace engine::phys
