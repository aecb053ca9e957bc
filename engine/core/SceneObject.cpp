/*
 * Keeps an object's active state in step with its place in the hierarchy and passes changes on to
 * its components. SetActive and OnParentChanged first refresh the cached flags down the subtree,
 * then PropagateActivation has the engine activate or deactivate components, so callbacks see the
 * updated flags. Transform::SetParent calls OnParentChanged once the new parent is set.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene* scene) : name_(std::move(name)), transform_(this), scene_(scene) {}

SceneObject::~SceneObject() = default;

bool SceneObject::IsGone(const Component* c) { return c->destroyPending_; }

void SceneObject::RefreshActiveInHierarchy() {
  const Transform* p = transform_.Parent();
  // The parent's flag already covers its ancestors, so looking one level up is enough, provided
  // parents are refreshed before children.
  const bool now = activeSelf_ && (!p || p->Object().activeInHierarchy_);
  // Children agree with an unchanged flag already.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (Transform* c : transform_.Children()) c->Object().RefreshActiveInHierarchy();
}

void SceneObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (Transform* c : transform_.Children()) c->Object().SetLayerRecursively(layer);
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Owner, type id and list entry are in place before the engine is told about the component.
  raw->object_ = this;
  raw->typeId_ = detail::ComponentTypeId(typeid(*raw));
  components_.push_back(std::move(c));
  Engine::Current().OnComponentAttached(raw);
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
  Transform* t = transform_.Find(name);
  return t ? &t->Object() : nullptr;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  // Under an inactive parent only activeSelf_ changes, and components hear nothing.
  if (activeInHierarchy() != was) PropagateActivation(was);
}

void SceneObject::OnParentChanged() {
  // Moving under an inactive parent (or out of one) changes what is active, down the whole
  // subtree: components of descendants hear it too, not only this object's own.
  const bool was = activeInHierarchy_;
  RefreshActiveInHierarchy();
  if (activeInHierarchy_ != was) {
    PropagateActivation(was);
    return;
  }
  // The flag is unchanged, but a component may lag behind it, such as one enabled on an active
  // object without enableCalled_; one is enough to propagate again.
  bool anyEnabled = false, anyDisabled = false;
  for (auto& c : components_) {
    if (c->destroyPending_) continue;
    if (c->enableCalled_) anyEnabled = true;
    else if (c->enabled_) anyDisabled = true;
  }
  if (activeInHierarchy_ && anyDisabled) PropagateActivation(false);
  else if (!activeInHierarchy_ && anyEnabled) PropagateActivation(true);
}

void SceneObject::PropagateActivation(bool wasActive) {
  Engine& e = Engine::Current();
  bool now = activeInHierarchy();
  // Copy: callbacks may add components or children.
  std::vector<Component*> comps;
  for (auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (now)
      e.ActivateComponent(c);
    else
      e.DeactivateComponent(c);
  }
  std::vector<Transform*> kids = transform_.Children();
  for (Transform* k : kids) {
    // A child switched off by itself was inactive before and stays so.
    SceneObject& o = k->Object();
    if (o.activeSelf_) o.PropagateActivation(wasActive);
  }
}

}  // namespace engine
