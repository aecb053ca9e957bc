#pragma once
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace netkick::scenes {
// The first scene of a run: the persistent hub and the title.
void BuildLoaderScene(engine::Scene& scene);
}  // namespace netkick::scenes
