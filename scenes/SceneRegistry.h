#pragma once
// Every scene of the game, registered by name with the engine's scene manager.
namespace netkick::scenes {
void RegisterAllScenes();
}  // namespace netkick::scenes
