#pragma once
#include "engine/core/Scene.h"

namespace netkick::scenes {
// The main menu: the current tournament's scenery, the coin balance, the opponent of the
// current match with its stage, and the button that plays it.
void BuildMenuScene(engine::Scene& scene);
}  // namespace netkick::scenes
