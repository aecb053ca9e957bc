#include "engine/physics/bullet/BulletScene.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine::phys {
namespace {

const PhysicMaterial& MaterialOf(const btCollisionObject* object, int childIndex) {
  static const PhysicMaterial kDefault;
  ColliderEntry* e = ColliderOf(object, childIndex);
  return e ? e->collider->material() : kDefault;
}

// Bullet asks these while it steps: they read collider data only, never game code.
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                    const btCollisionObjectWrapper* w1, int, int index1) {
  const PhysicMaterial& a = MaterialOf(w0->getCollisionObject(), index0);
  const PhysicMaterial& b = MaterialOf(w1->getCollisionObject(), index1);
  cp.m_combinedFriction = PhysicMaterial::CombinedFriction(a, b);
  cp.m_combinedRestitution = PhysicMaterial::CombinedBounciness(a, b);
  return true;
}
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return PhysicMaterial::CombinedFriction(MaterialOf(a, -1), MaterialOf(b, -1));
}
btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return PhysicMaterial::CombinedBounciness(MaterialOf(a, -1), MaterialOf(b, -1));
}

}  // namespace

namespace {
btVector3 VelocityOf(const btCollisionObject* o) {
  const btRigidBody* b = btRigidBody::upcast(o);
  return b ? b->getLinearVelocity() : btVector3(0, 0, 0);
}
}  // namespace

void SweptDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
  btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
  approachSpeed_.resize(m_predictiveManifolds.size());
  for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
    btPersistentManifold* m = m_predictiveManifolds[i];
    const btRigidBody* swept = btRigidBody::upcast(m->getBody0());
    // Bullet sweeps convex shapes only. Its point sits at the centre: friction there could
    // brake the body but never spin it, so move the point to the surface facing the hit.
    const auto* shape = static_cast<const btConvexShape*>(swept->getCollisionShape());
    const btTransform& pose = swept->getWorldTransform();
    approachSpeed_[i] = 0;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      btManifoldPoint& pt = m->getContactPoint(p);
      btVector3 local = shape->localGetSupportingVertex(-pt.m_normalWorldOnB * pose.getBasis());
      pt.m_localPointA = local;
      pt.m_positionWorldOnA = pose * local;
      pt.m_positionWorldOnB = pt.m_positionWorldOnA - pt.m_normalWorldOnB * pt.getDistance();
      pt.m_localPointB = m->getBody1()->getWorldTransform().invXform(pt.m_positionWorldOnB);
      btVector3 v = swept->getLinearVelocity() + swept->getTotalForce() * (swept->getInvMass() * timeStep);
      approachSpeed_[i] = -(v - VelocityOf(m->getBody1())).dot(pt.m_normalWorldOnB);
    }
  }
}

void SweptDynamicsWorld::integrateTransforms(btScalar timeStep) {
  btDiscreteDynamicsWorld::integrateTransforms(timeStep);
  // A swept body that the solver stopped at a surface leaves it with the bounce its approach
  // asked for (Bullet's own pass scales it by the solver's impulse and pushes off-centre).
  const btScalar threshold = getSolverInfo().m_restitutionVelocityThreshold;
  for (int i = 0; i < m_predictiveManifolds.size() && i < approachSpeed_.size(); ++i) {
    btPersistentManifold* m = m_predictiveManifolds[i];
    if (m->getNumContacts() == 0 || m->getContactPoint(0).m_appliedImpulse <= 0) continue;
    btRigidBody* swept = btRigidBody::upcast(const_cast<btCollisionObject*>(m->getBody0()));
    const btCollisionObject* other = m->getBody1();
    if (!other->isStaticOrKinematicObject() || approachSpeed_[i] < threshold) continue;
    const btManifoldPoint& pt = m->getContactPoint(0);
    const btVector3& n = pt.m_normalWorldOnB;
    btScalar now = (swept->getLinearVelocity() - VelocityOf(other)).dot(n);
    btScalar push = gCalculateCombinedRestitutionCallback(swept, other) * approachSpeed_[i] - now;
    if (push <= 0) continue;
    swept->setLinearVelocity(swept->getLinearVelocity() + n * push);
    // That push pressed on the surface, so it buys friction too, up to rolling without slip.
    const btTransform& pose = swept->getWorldTransform();
    const auto* shape = static_cast<const btConvexShape*>(swept->getCollisionShape());
    btVector3 rel = pose.getBasis() * shape->localGetSupportingVertex(-n * pose.getBasis());
    btVector3 contact = pose.getOrigin() + rel;
    btVector3 slip = swept->getVelocityInLocalPoint(rel) - VelocityOf(other);
    slip -= n * slip.dot(n);
    btScalar speed = slip.length();
    if (speed < SIMD_EPSILON) continue;
    btVector3 dir = slip / speed;
    btScalar stop = speed / swept->computeImpulseDenominator(contact, dir);
    btScalar limit = pt.m_combinedFriction * push / swept->getInvMass();
    swept->applyImpulse(-dir * btMin(stop, limit), rel);
  }
}

const ObjectTag* TagOf(const btCollisionObject* object) {
  return object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
}

BulletScene::BulletScene() {
  gContactAddedCallback = &OnContactAdded;
  gCalculateCombinedFrictionCallback = &CombinedFriction;
  gCalculateCombinedRestitutionCallback = &CombinedRestitution;
  filter_.scene = this;
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
  world_.getDispatchInfo().m_deterministicOverlappingPairs = true;
  world_.setApplySpeculativeContactRestitution(false);  // SweptDynamicsWorld bounces them
  // Overlaps are pushed apart without adding velocity, so nothing bounces higher than its
  // bounciness allows.
  world_.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
  // Static objects are moved only by us, and we update their bounds when we do.
  world_.setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() = default;

void BulletScene::Add(btRigidBody* object) {
  world_.addRigidBody(object, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

void BulletScene::Remove(btRigidBody* object) { world_.removeRigidBody(object); }

void BulletScene::Refresh(btRigidBody* object) {
  int state = object->getActivationState();
  Remove(object);
  Add(object);
  object->forceActivationState(state);
}

void BulletScene::Step(float dt) { world_.stepSimulation(dt, 0, dt); }

void BulletScene::SetIgnored(int a, int b, bool ignore) {
  if (ignore) {
    ignored_[a] |= LayerBit(b);
    ignored_[b] |= LayerBit(a);
  } else {
    ignored_[a] &= ~LayerBit(b);
    ignored_[b] &= ~LayerBit(a);
  }
}

bool BulletScene::Ignored(int a, int b) const { return (ignored_[a] & LayerBit(b)) != 0; }

bool BulletScene::ShouldMeet(const ObjectTag* a, const ObjectTag* b) const {
  if (!a || !b) return false;
  if (a->owner && a->owner == b->owner) return false;  // parts of one body
  if (a->trigger || b->trigger) {
    if (!a->owner && !b->owner) return false;  // triggers need a body on one side
  } else if (!a->dynamic && !b->dynamic) {
    return false;  // static and kinematic solids do not meet each other
  }
  return !Ignored(a->layer, b->layer);
}

bool BulletScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  return scene->ShouldMeet(TagOf(static_cast<btCollisionObject*>(a->m_clientObject)),
                           TagOf(static_cast<btCollisionObject*>(b->m_clientObject)));
}

}  // namespace engine::phys
