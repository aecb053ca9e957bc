/*
 * Stores each pose relative to its parent and derives world values on demand. World setters
 * convert into the parent's space and end in the local setters, which call MarkDirty;
 * localToWorldMatrix rebuilds the cached matrix when next asked. Parent and child links are kept
 * in both directions, so SetParent and DetachFromParent change the two together.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"

namespace engine {

// Depth first: a match deep under the first child is returned before the second child is looked
// at.
Transform* Transform::Find(const std::string& name) const {
  for (Transform* c : children_) {
    if (c->owner_->name() == name) return c;
    if (Transform* f = c->Find(name)) return f;
  }
  return nullptr;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // World values are read before the links change, since they depend on the old parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  DetachFromParent();
  ++parentChanges_;
  parent_ = parent;
  if (parent_) {
    parent_->Observe();  // its subtree now holds one that may be clean
    parent_->children_.push_back(this);
  }
  if (keepWorldPose) {
    SetPositionAndRotation(wp, wr);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
    // Divides out the new parent's scale: world scale 6 under a parent of 2 gives local 3. An axis
    // where the parent is 0 keeps the world scale, avoiding a division by zero.
    localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
  }
  MarkDirty();
  owner_->OnParentChanged();
}

void Transform::MarkDirty() {
  // While fresh_ is set the subtree is already marked, so repeated writes need not walk it again.
  if (fresh_) return;
  dirty_ = true;
  ++version_;
  for (Transform* c : children_) c->MarkDirty();
  fresh_ = true;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
  Watched();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkDirty();
  Watched();
}
void Transform::SetLocalEulerAngles(Vector3 d) { SetLocalRotation(EulerDegrees(d.x, d.y, d.z)); }
Vector3 Transform::localEulerAngles() const { return ToEulerDegrees(localRotation_); }

const Matrix4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    // The recursion brings stale ancestors up to date first.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
    Observe();
  }
  return world_;
}
Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return Vector3(localToWorldMatrix()[3]);
}
Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(Vector3 p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  SetLocalPosition(Vector3(glm::inverse(parent_->localToWorldMatrix()) * Vector4(p, 1.0f)));
}
void Transform::SetRotation(Quaternion q) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}
Vector3 Transform::eulerAngles() const { return ToEulerDegrees(rotation()); }
void Transform::SetEulerAngles(Vector3 d) { SetRotation(EulerDegrees(d.x, d.y, d.z)); }

Vector3 Transform::TransformPoint(Vector3 local) const { return Vector3(localToWorldMatrix() * Vector4(local, 1.0f)); }
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(world, 1.0f));
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
  // A local delta is turned by the rotation but not scaled.
  SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}
void Transform::Rotate(Vector3 d, bool worldSpace) {
  Quaternion q = EulerDegrees(d.x, d.y, d.z);
  // Multiplying on the left turns about world axes, on the right about the object's own.
  if (worldSpace)
    SetRotation(q * rotation());
  else
    SetLocalRotation(localRotation_ * q);
}
void Transform::LookAt(Vector3 target, Vector3 up) {
  Vector3 d = target - position();
  // Too close to the target there is no usable direction, so the rotation stays.
  if (glm::length(d) < 1e-6f) return;
  SetRotation(LookRotation(d, up));
}

}  // namespace engine
