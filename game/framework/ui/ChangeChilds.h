#pragma once
// Bulk operations on an object's children or on a list of objects.
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class ChangeChilds {
 public:
  static void EnableChildren(engine::Transform& parent, bool enable);
  static void EnableObjects(const std::vector<engine::SceneObject*>& objects, bool enable);
  static std::vector<engine::SceneObject*> GetChildren(engine::Transform& parent);
  // Values pair with children by index; extra values or children are left alone.
  static void SetChildrenScale(engine::Transform& parent, const std::vector<engine::Vector3>& scales);
  static void SetChildrenScale(engine::Transform& parent, engine::Vector3 scale);
  static void SetChildrenPosition(engine::Transform& parent, const std::vector<engine::Vector3>& positions,
                                  engine::Vector3 direction = engine::Vector3(0), float amount = 0);
  static void SetChildrenPosition(engine::Transform& parent, engine::Vector3 position);
};
