#pragma once
// Position, rotation and scale of a scene object, local to its parent, with a cached world matrix.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return *owner_; }
  Transform* Parent() const { return parent_; }
  const std::vector<Transform*>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // Depth-first search of the descendants by object name.
  Transform* Find(const std::string& name) const;
  void SetParent(Transform* parent, bool keepWorldPose = true);
  bool IsChildOf(const Transform* ancestor) const;
  Transform* Root();

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);
  void SetLocalScale(Vector3 s);
  void SetLocalEulerAngles(Vector3 degrees);
  Vector3 localEulerAngles() const;

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 degrees);

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

  const Matrix4& localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return glm::inverse(rotation()) * world; }

  void Translate(Vector3 delta, bool worldSpace = false);
  void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
  void LookAt(Vector3 worldTarget, Vector3 up = Vector3(0, 1, 0));

  // Bumped whenever this transform or an ancestor moves, so caches can tell.
  unsigned long long version() const {
    Observe();
    return version_;
  }

  // Engine use: a watched transform reports each change of its own turn or scale (all a UI
  // rectangle reads of it) to the hook, so the UI need not look at every rectangle every frame.
  using WatchHook = void (*)(Transform&);
  static void SetWatchHook(WatchHook hook) { watchHook_ = hook; }
  void Watch() { watched_ = true; }
  // Bumped by every change of any transform's parent.
  static unsigned long long parentChanges() { return parentChanges_; }

 private:
  friend class SceneObject;
  friend class Engine;
  void MarkDirty();
  void Watched() {
    if (watched_ && watchHook_) watchHook_(*this);
  }
  void DetachFromParent();
  // A subtree marked and not looked at since (no version read, no world matrix made) need not
  // be marked again: moving every bone of a skeleton marked the bones below each one again.
  void Observe() const {
    for (const Transform* t = this; t && t->fresh_; t = t->parent_) t->fresh_ = false;
  }

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  mutable Matrix4 world_{1.0f};
  mutable bool dirty_ = true;
  mutable bool fresh_ = false;  // this and every descendant dirty, none looked at since
  unsigned long long version_ = 0;
  bool watched_ = false;
  static inline WatchHook watchHook_ = nullptr;
  static inline unsigned long long parentChanges_ = 0;
};

}  // namespace engine
