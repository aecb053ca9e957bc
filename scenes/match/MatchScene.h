#pragma once
#include "engine/core/Scene.h"

namespace netkick::scenes {
// A match on the court variant named like the scene: the court and what surrounds it, the
// light, the ball, the swipe input, the two characters, the score keeper and the match screens.
void BuildMatchScene(engine::Scene& scene);
// Registers the builder under the name of every court variant.
void RegisterMatchScenes();
}  // namespace netkick::scenes
