/*
 * Picks, from the render registry, the enabled light of highest intensity, the first one found
 * winning a tie; direction falls back to straight down when forward has almost no length.
 */
#include "engine/render/Light.h"

#include "engine/core/SceneObject.h"

namespace engine {

Vector3 Light::direction() const {
  Vector3 f = transform().forward();
  float len = glm::length(f);
  return len > 1e-6f ? f / len : Vector3(0, -1, 0);
}

Light* Light::Active() {
  RenderSystem* rs = RenderSystem::Find();
  if (!rs) return nullptr;
  Light* best = nullptr;
  for (Light* l : rs->registry<Light>().items())
    if (l->isActiveAndEnabled() && (!best || l->intensity > best->intensity)) best = l;
  return best;
}

}  // namespace engine
