/*
 * Looks up the environment by reference, so callers who keep it past the component's life must
 * copy it.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

const Environment& RenderSettings::Current() {
  static const Environment defaults;
  if (RenderSystem* rs = RenderSystem::Find())
    for (RenderSettings* s : rs->registry<RenderSettings>().items())
      if (s->isActiveAndEnabled()) return s->environment;
  return defaults;
}

}  // namespace engine
