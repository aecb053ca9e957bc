#pragma once
#include "engine/core/Scene.h"

namespace netkick::scenes {
// The main menu, a hub: the current tournament's scenery, the coin balance, the opponent of the
// current match with its stage, the button that plays it, and the entries to the tours,
// upgrades, shop, cards and options.
void BuildMenuScene(engine::Scene& scene);
}  // namespace netkick::scenes
