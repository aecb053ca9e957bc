#pragma once
#include "engine/core/Scene.h"

namespace netkick::scenes {
// The bonus stage "PongMinigame": the user's character (dressed as in the shop) before five
// barrels on the beach court, the ball in physics, the kicks-left panel with its first-play
// hint, the play button, the win and loss screens and the coin counter.
void BuildPongMinigameScene(engine::Scene& scene);
// Reads the bonus stage's data as the scene does; throws engine::DataError naming what is wrong.
void CheckPongMinigameData();
}  // namespace netkick::scenes
