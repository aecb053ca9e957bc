/*
 * Stateless helpers that act on a Transform's direct children or on a given list of objects. The
 * child versions start from GetChildren, which copies the children into a vector in child order,
 * so index i in a list of scales or positions means child i. Positions go through SetUIPosition,
 * scales straight to the local scale.
 */
#include "game/framework/ui/ChangeChilds.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/framework/ui/UIPositions.h"

using namespace engine;

void ChangeChilds::EnableChildren(Transform& parent, bool enable) { EnableObjects(GetChildren(parent), enable); }

void ChangeChilds::EnableObjects(const std::vector<SceneObject*>& objects, bool enable) {
  // Null entries are allowed and skipped.
  for (SceneObject* o : objects)
    if (o) o->SetActive(enable);
}

std::vector<SceneObject*> ChangeChilds::GetChildren(Transform& parent) {
  std::vector<SceneObject*> out;
  for (Transform* c : parent.Children()) out.push_back(&c->Object());
  return out;
}

void ChangeChilds::SetChildrenScale(Transform& parent, const std::vector<Vector3>& scales) {
  auto kids = GetChildren(parent);
  for (size_t i = 0; i < std::min(kids.size(), scales.size()); ++i) kids[i]->transform().SetLocalScale(scales[i]);
}

void ChangeChilds::SetChildrenScale(Transform& parent, Vector3 scale) {
  for (SceneObject* o : GetChildren(parent)) o->transform().SetLocalScale(scale);
}

void ChangeChilds::SetChildrenPosition(Transform& parent, const std::vector<Vector3>& positions, Vector3 direction,
                                       float amount) {
  auto kids = GetChildren(parent);
  // The offset is direction * amount: position (10, 0, 0) with direction (0, 1, 0) and amount 5
  // gives (10, 5, 0).
  for (size_t i = 0; i < std::min(kids.size(), positions.size()); ++i)
    SetUIPosition(*kids[i], positions[i] + direction * amount);
}

void ChangeChilds::SetChildrenPosition(Transform& parent, Vector3 position) {
  for (SceneObject* o : GetChildren(parent)) SetUIPosition(*o, position);
}
