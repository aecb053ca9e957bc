#pragma once
// Keeps the Bullet objects in step with the registered bodies and colliders: which body each
// collider moves with, the shapes (single or compound), and the bodies' settings.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/bullet/BulletScene.h"
#include "engine/physics/bullet/Entries.h"

namespace engine {
class SceneObject;
}

namespace engine::phys {

class ActorRegistry {
 public:
  explicit ActorRegistry(BulletScene& scene) : scene_(scene) {}
  ~ActorRegistry();
  ActorRegistry(const ActorRegistry&) = delete;

  ColliderEntry* AddCollider(Collider* c);
  void RemoveCollider(ColliderEntry* e);
  // The collider's size, trigger flag or scale changed: new shape, same registration.
  void RebuildCollider(ColliderEntry* e);
  // Null when the object already has a registered body.
  BodyEntry* AddBody(RigidBody* b);
  void RemoveBody(BodyEntry* e);
  // Mass, kinematic, drag, gravity, constraints or sweeping changed.
  void ApplySettings(BodyEntry* e);

  void SetGravity(Vector3 g);
  void SetStepLength(float dt);
  void RefreshLayers(int a, int b);
  // Once per step: reparented colliders change body, layer and scale changes take effect.
  void CheckStructure();

  const std::vector<std::unique_ptr<ColliderEntry>>& colliders() const { return colliders_; }
  const std::vector<std::unique_ptr<BodyEntry>>& bodies() const { return bodies_; }
  BulletScene& scene() { return scene_; }

  // The layer the rules use for an object: out-of-range layers count as 0 (with a warning).
  static int LayerOf(const SceneObject& o);

 private:
  BodyEntry* ResolveOwner(const Collider* c) const;
  void BuildShapeFor(ColliderEntry* e);
  void Place(ColliderEntry* e, BodyEntry* owner);
  void Detach(ColliderEntry* e);
  void RebuildBody(BodyEntry* b);
  void UpdateLayer(ObjectTag& tag, const SceneObject& o, btRigidBody* object);
  bool AncestorsChanged(ColliderEntry* e) const;

  BulletScene& scene_;
  std::vector<std::unique_ptr<ColliderEntry>> colliders_;  // registration order
  std::vector<std::unique_ptr<BodyEntry>> bodies_;
  std::unordered_map<const SceneObject*, BodyEntry*> bodyOf_;
  uint32_t nextId_ = 0;
  Vector3 gravity_{0, -9.81f, 0};
  float dt_ = 1.0f / 60.0f;
};

// Scene pose of a transform as Bullet sees it.
btTransform PoseOf(const Transform& t);

}  // namespace engine::phys
