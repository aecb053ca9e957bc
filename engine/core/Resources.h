#pragma once
// Templates by path ("Characters/NAME"): builders that make a scene-object hierarchy.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Transform;

using TemplateBuilder = std::function<SceneObject*(Transform* parent)>;

class Resources {
 public:
  static void Register(const std::string& path, TemplateBuilder builder);
  static bool Has(const std::string& path);
  static std::vector<std::string> List(const std::string& prefix);
  // Builds the template under `parent` (null: scene root) inside one build scope, so every
  // component of it is created before any of them wakes. Null and a logged error when missing.
  static SceneObject* Instantiate(const std::string& path, Transform* parent = nullptr);
};

}  // namespace engine
