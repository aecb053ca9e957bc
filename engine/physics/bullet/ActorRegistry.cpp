/*
 * Owns the entries of registered colliders and bodies, and decides which Bullet object carries
 * each shape. Solid colliders under a body, planes excepted, become part of that body's shape; the
 * others get an object of their own. A changed collider goes through Detach, BuildShapeFor and
 * Place, and a change to a body's solids ends in RebuildBody and ApplySettings. A body leaves the
 * scene before its shape changes and rejoins afterwards. CheckStructure polls for layer, parent
 * and scale changes.
 */
#include "engine/physics/bullet/ActorRegistry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/ShapeFactory.h"

namespace engine::phys {
namespace {

constexpr float kSleepLinear = 0.1f;   // units per second
constexpr float kSleepAngular = 0.1f;  // radians per second

// Inserts before the first larger id, so the list stays sorted whatever order entries arrive in: 3
// put into 2, 5 gives 2, 3, 5. Compound children follow this order.
template <class T>
void InsertById(std::vector<T*>& list, T* e) {
  auto at = std::find_if(list.begin(), list.end(), [&](T* o) { return o->id > e->id; });
  list.insert(at, e);
}

// Erasing an element that is not in the list does nothing, which Detach relies on.
template <class T>
void Erase(std::vector<T*>& list, T* e) {
  list.erase(std::remove(list.begin(), list.end(), e), list.end());
}

bool IsIdentity(const btTransform& t) {
  // A quaternion and its negative are the same rotation, so w may be near 1 or -1.
  return t.getOrigin().length2() < 1e-12f && std::abs(std::abs(t.getRotation().w()) - 1.0f) < 1e-6f;
}

// Bullet damps as v *= (1 - d)^dt; we promise v *= 1 / (1 + drag * dt) per step.
float DampingFor(float drag, float dt) {
  // A dt of 0 would divide by zero below.
  if (drag <= 0 || dt <= 0) return 0;
  // With drag 2 and dt 0.5 the promised factor is 0.5 per step. This returns 1 - 0.5^2 = 0.75, and
  // Bullet then applies 0.25^0.5 = 0.5.
  return 1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
}

std::unique_ptr<btRigidBody> MakeObject(btCollisionShape* shape, ObjectTag* tag) {
  // A mass of 0 makes the object static until other flags are set.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
  auto o = std::make_unique<btRigidBody>(info);
  o->setUserPointer(tag);
  // Bullet calls the contact-added callback only for pairs in which an object has this flag.
  o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  return o;
}

// Bullet marks massless objects static, and an object should not be static and kinematic at once,
// so one flag replaces the other.
void SetKinematicFlags(btRigidBody* o) {
  o->setCollisionFlags((o->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                       btCollisionObject::CF_KINEMATIC_OBJECT);
}

}  // namespace

btTransform PoseOf(const Transform& t) { return ToBt(t.position(), t.rotation()); }

// The Bullet world keeps raw pointers, so objects leave it before their owners free them. Solids
// inside a body have no object.
ActorRegistry::~ActorRegistry() {
  for (auto& c : colliders_)
    if (c->object) scene_.Remove(c->object.get());
  for (auto& b : bodies_) scene_.Remove(b->rb.get());
}

int ActorRegistry::LayerOf(const SceneObject& o) {
  int layer = o.layer();
  return layer >= 0 && layer < 32 ? layer : 0;
}

void ActorRegistry::UpdateLayer(ObjectTag& tag, const SceneObject& o, btRigidBody* object) {
  // The raw value is remembered as well as the mapped one, so a bad layer is warned about once per
  // change and not on each check.
  if (tag.rawLayer == o.layer()) return;
  tag.rawLayer = o.layer();
  if (LayerOf(o) != tag.rawLayer)
    Console::Warning("Layer " + std::to_string(tag.rawLayer) + " of " + o.name() + " is outside 0..31; physics uses layer 0");
  int layer = LayerOf(o);
  // Going from layer 40 to 50 changes the raw value, but both map to 0, so no refresh is needed.
  if (layer == tag.layer) return;
  tag.layer = layer;
  if (object && object->isInWorld()) scene_.Refresh(object);
}

// ------------------------------------------------------------------ colliders

BodyEntry* ActorRegistry::ResolveOwner(const Collider* c) const {
  // The walk starts at the collider's own object and goes up, so the nearest registered body wins.
  for (const Transform* t = &c->transform(); t; t = t->Parent()) {
    auto it = bodyOf_.find(&t->Object());
    if (it != bodyOf_.end()) return it->second;
  }
  return nullptr;
}

void ActorRegistry::BuildShapeFor(ColliderEntry* e) {
  const Transform& t = e->collider->transform();
  // The scale and the parent chain are recorded as they were at build time; CheckStructure
  // compares against them to find a stale shape.
  e->scale = t.lossyScale();
  BuiltShape built = BuildShape(e->collider->shape(), e->scale, e->collider->name());
  e->shape = std::move(built.shape);
  e->centerOffset = built.centerOffset;
  e->inscribedRadius = built.inscribedRadius;
  e->ancestors.clear();
  for (const Transform* p = t.Parent(); p; p = p->Parent()) e->ancestors.push_back(p);
}

// Compares the parent chain by address, without following the recorded pointers.
bool ActorRegistry::AncestorsChanged(ColliderEntry* e) const {
  size_t i = 0;
  for (const Transform* p = e->collider->transform().Parent(); p; p = p->Parent(), ++i)
    if (i >= e->ancestors.size() || e->ancestors[i] != p) return true;
  // Catches a chain that became shorter: recorded A, B and now only A leaves i at 1 against a size
  // of 2.
  return i != e->ancestors.size();
}

ColliderEntry* ActorRegistry::AddCollider(Collider* c) {
  auto owned = std::make_unique<ColliderEntry>();
  ColliderEntry* e = owned.get();
  e->collider = c;
  e->id = ++nextId_;
  e->tag.collider = e;
  colliders_.push_back(std::move(owned));
  BuildShapeFor(e);
  Place(e, ResolveOwner(c));
  return e;
}

// Gives a detached entry its place: inside the owner's shape when solid, otherwise as an object of
// its own. The shape must already be built.
void ActorRegistry::Place(ColliderEntry* e, BodyEntry* owner) {
  Collider& c = *e->collider;
  if (owner && e->IsPlane()) {
    if (!e->warnedPlane)
      Console::Warning("PlaneCollider on " + c.name() + " stays static: an infinite plane cannot move with a body");
    e->warnedPlane = true;
    owner = nullptr;
  }
  e->owner = owner;
  e->tag.owner = owner;
  e->tag.trigger = c.isTrigger();
  e->tag.dynamic = false;
  // The collider's pose in body space: a body at x = 10 and a collider at x = 12, both unrotated,
  // give an offset of 2.
  if (owner) e->bodyOffset = PoseOf(owner->body->transform()).inverseTimes(e->WorldPose());
  e->followed = ~0ull;

  if (owner && !c.isTrigger()) {
    // A solid gets no object; rebuilding the owner puts its shape into the body.
    InsertById(owner->solids, e);
    RebuildBody(owner);
    return;
  }
  e->object = MakeObject(e->shape.get(), &e->tag);
  if (c.isTrigger())
    e->object->setCollisionFlags(e->object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // A trigger starts from the body's simulated pose, because the Transform of an interpolated body
  // lags behind it.
  btTransform pose = owner ? owner->rb->getWorldTransform() * e->bodyOffset : e->WorldPose();
  e->object->setWorldTransform(pose);
  // Both poses start equal, so Bullet does not read the placement as motion from the origin.
  e->object->setInterpolationWorldTransform(pose);
  e->version = c.transform().version();
  e->tag.rawLayer = c.Object().layer() - 1;  // makes UpdateLayer look
  // No object is passed because it is not in the scene yet; the tag's layer is settled before Add.
  UpdateLayer(e->tag, c.Object(), nullptr);
  if (owner) {
    SetKinematicFlags(e->object.get());
    InsertById(owner->triggers, e);
  }
  scene_.Add(e->object.get());
  // Followers of a body are posed every step; static ones only when their Transform moves.
  if (owner) e->object->forceActivationState(DISABLE_DEACTIVATION);
}

// Leaves the entry registered and its shape alive, but with no object and no owner, ready for
// Place or deletion.
void ActorRegistry::Detach(ColliderEntry* e) {
  if (e->object) {
    scene_.Remove(e->object.get());
    e->object.reset();
  }
  BodyEntry* owner = e->owner;
  e->owner = nullptr;
  e->tag.owner = nullptr;
  e->childIndex = -1;
  if (!owner) return;
  Erase(owner->triggers, e);
  // Only solids are part of the body's shape, so losing a trigger needs no rebuild.
  if (std::find(owner->solids.begin(), owner->solids.end(), e) != owner->solids.end()) {
    Erase(owner->solids, e);
    RebuildBody(owner);
  }
}

void ActorRegistry::RemoveCollider(ColliderEntry* e) {
  // Takes the entry out of its owner's lists and shape before it is freed.
  Detach(e);
  colliders_.erase(std::find_if(colliders_.begin(), colliders_.end(), [&](auto& p) { return p.get() == e; }));
}

void ActorRegistry::RebuildCollider(ColliderEntry* e) {
  // The body must stop using the old shape before BuildShapeFor replaces and frees it.
  Detach(e);
  BuildShapeFor(e);
  Place(e, ResolveOwner(e->collider));
}

// ------------------------------------------------------------------ bodies

BodyEntry* ActorRegistry::AddBody(RigidBody* b) {
  if (bodyOf_.count(&b->Object())) {
    Console::Error(b->name() + " has a second RigidBody; only the first one is simulated");
    return nullptr;
  }
  auto owned = std::make_unique<BodyEntry>();
  BodyEntry* e = owned.get();
  e->body = b;
  e->id = ++nextId_;
  e->tag.body = e;
  e->tag.owner = e;
  e->tag.rawLayer = b->Object().layer() - 1;
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &e->empty);
  e->rb = std::make_unique<btRigidBody>(info);
  e->rb->setUserPointer(&e->tag);
  e->rb->setCollisionFlags(e->rb->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  // Without this flag Bullet overwrites the body's gravity with the world's when it is added,
  // undoing what ApplySettings chose.
  e->rb->setFlags(e->rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  btTransform pose = PoseOf(b->transform());
  e->rb->setWorldTransform(pose);
  e->rb->setInterpolationWorldTransform(pose);
  e->previous = pose;
  e->version = b->transform().version();
  UpdateLayer(e->tag, b->Object(), nullptr);
  bodies_.push_back(std::move(owned));
  // Must be registered before the loop below, since ResolveOwner searches this map.
  bodyOf_[&b->Object()] = e;

  // Colliders below this body now move with it.
  for (auto& c : colliders_)
    if (c->owner != e && ResolveOwner(c->collider) == e) {
      // A collider may come from a body higher up, which Detach rebuilds without it. Its shape is
      // unchanged and is kept.
      Detach(c.get());
      Place(c.get(), e);
    }
  // Needed even when no collider moved over, because this is what adds the body to the scene.
  RebuildBody(e);
  return e;
}

void ActorRegistry::RemoveBody(BodyEntry* e) {
  if (e->rb->isInWorld()) scene_.Remove(e->rb.get());
  // Erased first, so that ResolveOwner cannot hand the orphans back to this body.
  bodyOf_.erase(&e->body->Object());
  // Detaching the solids one by one would rebuild the dying body each time, so they are copied
  // here and their links cleared by hand.
  std::vector<ColliderEntry*> orphans = e->solids;
  for (ColliderEntry* t : e->triggers) {
    scene_.Remove(t->object.get());
    t->object.reset();
    orphans.push_back(t);
  }
  for (ColliderEntry* c : orphans) {
    c->owner = nullptr;
    c->tag.owner = nullptr;
    c->childIndex = -1;
  }
  // The shape may point into the orphans' shapes: free the body before they move on.
  bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [&](auto& p) { return p.get() == e; }));
  // Solids and triggers were joined as two runs; sorting turns 2, 7, 4 into 2, 4, 7, so placement
  // follows registration order.
  std::sort(orphans.begin(), orphans.end(), [](auto* a, auto* b) { return a->id < b->id; });
  // Each orphan joins the next body up, or stands alone if there is none.
  for (ColliderEntry* c : orphans) Place(c, ResolveOwner(c->collider));
}

void ActorRegistry::RebuildBody(BodyEntry* b) {
  if (b->rb->isInWorld()) scene_.Remove(b->rb.get());
  // The Bullet body still points at the old compound until a new shape is set, so it is kept alive
  // to the end of the method.
  std::unique_ptr<btCompoundShape> old = std::move(b->compound);
  b->sweepRadius = 0;
  for (ColliderEntry* s : b->solids) s->childIndex = -1;
  // No solids use the empty shape, and a single solid sitting exactly on the body is used
  // directly. Anything else becomes a compound, including one solid with an offset, and then the
  // sweep radius stays 0 and the body is not swept.
  if (b->solids.empty()) {
    b->rb->setCollisionShape(&b->empty);
  } else if (b->solids.size() == 1 && IsIdentity(b->solids[0]->bodyOffset)) {
    b->rb->setCollisionShape(b->solids[0]->shape.get());
    b->sweepRadius = b->solids[0]->inscribedRadius;
  } else {
    b->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->solids.size()));
    for (size_t i = 0; i < b->solids.size(); ++i) {
      b->compound->addChildShape(b->solids[i]->bodyOffset, b->solids[i]->shape.get());
      // Ties a child of the compound to its collider; -1 means the collider is not in a compound.
      b->solids[i]->childIndex = static_cast<int>(i);
    }
    b->rb->setCollisionShape(b->compound.get());
  }
  // Follows the new shape because inertia depends on it, and precedes Add because Bullet sorts
  // bodies into static and moving when they are added.
  ApplySettings(b);
  scene_.Add(b->rb.get());
  if (!b->kinematic()) b->rb->activate(true);  // a new shape must settle
}

// Reapplies every setting from the component, so callers need not say which one changed.
void ActorRegistry::ApplySettings(BodyEntry* e) {
  RigidBody& b = *e->body;
  btRigidBody* rb = e->rb.get();
  bool wasDynamic = e->tag.dynamic;
  bool kinematic = b.isKinematic();
  if (kinematic) {
    // Setting mass 0 turns the static flag on, so the kinematic flags have to come after it.
    rb->setMassProps(0, btVector3(0, 0, 0));
    SetKinematicFlags(rb);
  } else {
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = rb->getCollisionShape();
    if (shape == &e->empty) inertia.setValue(0.1f, 0.1f, 0.1f);  // a half-unit ball, for bodies without colliders
    else shape->calculateLocalInertia(1.0f, inertia);
    rb->setCollisionFlags(rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Inertia was computed for mass 1 and grows in proportion: 0.1 at mass 5 gives 0.5.
    rb->setMassProps(b.mass(), inertia * b.mass());
  }
  // setMassProps changes only the local inertia; this brings the world-space tensor in line.
  rb->updateInertiaTensor();
  rb->setDamping(DampingFor(b.drag(), dt_), DampingFor(b.angularDrag(), dt_));
  // Bullet turns this acceleration into a force using the current mass, so the mass is set first.
  rb->setGravity(b.useGravity() && !kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
  // A frozen axis gets factor 0 and a free one 1, so FreezePositionY alone gives (1, 0, 1).
  auto axis = [&](RigidBodyConstraints f) { return HasFlag(b.constraints(), f) ? 0.0f : 1.0f; };
  rb->setLinearFactor(btVector3(axis(RigidBodyConstraints::FreezePositionX), axis(RigidBodyConstraints::FreezePositionY),
                                axis(RigidBodyConstraints::FreezePositionZ)));
  rb->setAngularFactor(btVector3(axis(RigidBodyConstraints::FreezeRotationX), axis(RigidBodyConstraints::FreezeRotationY),
                                 axis(RigidBodyConstraints::FreezeRotationZ)));
  bool sweep = !kinematic && b.continuousCollision() && e->sweepRadius > 0;
  // An inscribed radius of 0.5 starts sweeping above 0.25 units per step, with a ball of 0.45 that
  // stays inside the shape. A threshold of 0 turns sweeping off.
  rb->setCcdMotionThreshold(sweep ? e->sweepRadius * 0.5f : 0.0f);
  rb->setCcdSweptSphereRadius(sweep ? e->sweepRadius * 0.9f : 0.0f);
  rb->setSleepingThresholds(kSleepLinear, kSleepAngular);
  // Settings alone do not wake a sleeping body; leaving kinematic does.
  if (kinematic) rb->forceActivationState(DISABLE_DEACTIVATION);
  else if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);
  e->tag.dynamic = !kinematic;
  // The tag is updated before the refresh. During RebuildBody the body is out of the world, and
  // the Add that follows takes the place of a refresh.
  if (wasDynamic != e->tag.dynamic && rb->isInWorld()) scene_.Refresh(rb);
}

void ActorRegistry::SetGravity(Vector3 g) {
  gravity_ = g;
  for (auto& b : bodies_) {
    ApplySettings(b.get());
    // A body asleep in mid-air or on a surface would otherwise ignore the new gravity.
    if (!b->kinematic()) b->rb->activate(true);
  }
}

void ActorRegistry::SetStepLength(float dt) {
  dt_ = dt;
  // Each body's damping was worked out for the old step length.
  for (auto& b : bodies_) ApplySettings(b.get());
}

void ActorRegistry::RefreshLayers(int a, int b) {
  auto touches = [&](const ObjectTag& t) { return t.layer == a || t.layer == b; };
  for (auto& body : bodies_)
    if (touches(body->tag)) scene_.Refresh(body->rb.get());
  // A solid inside a body has no object, so the body's own tag decides for it.
  for (auto& c : colliders_)
    if (c->object && touches(c->tag)) scene_.Refresh(c->object.get());
}

void ActorRegistry::CheckStructure() {
  for (auto& b : bodies_) UpdateLayer(b->tag, b->body->Object(), b->rb.get());
  // Rebuilding changes the list's members, not its order: walk by index.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderEntry* e = colliders_[i].get();
    const Transform& t = e->collider->transform();
    // A collider without an owner is skipped while its Transform version and layer stand still;
    // owned ones take the full check on each call.
    if (!e->owner && e->version == t.version() && e->tag.rawLayer == e->collider->Object().layer()) continue;
    // Scale is built into the shape, and a new parent may mean a new owner. Movement alone does
    // not force a rebuild.
    if (AncestorsChanged(e) || t.lossyScale() != e->scale) {
      RebuildCollider(e);
      // Place has already read the layer.
      continue;
    }
    if (e->object) UpdateLayer(e->tag, e->collider->Object(), e->object.get());
  }
}

}  // namespace engine::phys
