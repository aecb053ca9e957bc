#pragma once
// Small diagnostics: an object's path in its hierarchy, and an error line when a watched object
// is destroyed.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

class DebugSceneObject {
 public:
  // "/Root/Child/Leaf": each ancestor's name from the root down, then the object's own.
  static std::string SceneObjectPath(const engine::SceneObject& object);
};

class DebugDestroySceneObject : public engine::Component {
 public:
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }
};
