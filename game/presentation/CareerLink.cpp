/*
 * Turns load requests into calls on the level flow's delegates; a tournament load first asks for
 * the scene name. Neither method returns a result, so callers cannot tell when nothing was loaded.
 */
#include "game/presentation/CareerLink.h"

#include "engine/core/Console.h"

void CareerLink::LoadScene(const std::string& name) {
  if (!loadScene) {
    engine::Console::Warning("[CareerLink] no level flow to load the scene " + name);
    return;
  }
  loadScene(name);
}

void CareerLink::LoadCurrentTournamentScene() {
  std::string scene = currentTournamentScene ? currentTournamentScene() : std::string();
  if (scene.empty()) {
    engine::Console::Warning("[CareerLink] no current tournament; its match scene cannot be loaded");
    return;
  }
  LoadScene(scene);
}
