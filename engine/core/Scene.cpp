#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

std::vector<SceneObject*> Scene::GetRootObjects() const {
  std::vector<SceneObject*> roots;
  for (auto& o : objects_)
    if (o && !o->transform().Parent() && !o->destroyed()) roots.push_back(o.get());  // no gap of a tear-down
  return roots;
}

}  // namespace engine
