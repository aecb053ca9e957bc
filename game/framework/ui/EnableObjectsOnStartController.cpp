/*
 * Awake handles the markers that already exist and subscribes to sceneLoaded, which repeats the
 * same pass over all markers after later loads.
 */
#include "game/framework/ui/EnableObjectsOnStartController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {
using LoadedHandler = Delegate<void(Scene&, LoadSceneMode)>;
}

void EnableObjectsOnStartController::Awake() {
  EnableAll();
  SceneManager::sceneLoaded += LoadedHandler::Bind<&EnableObjectsOnStartController::OnSceneLoaded>(this);
}

void EnableObjectsOnStartController::OnDestroy() {
  // Binds the same method and object as Awake, so the subscription made there is removed before
  // the controller is gone.
  SceneManager::sceneLoaded -= LoadedHandler::Bind<&EnableObjectsOnStartController::OnSceneLoaded>(this);
}

void EnableObjectsOnStartController::OnSceneLoaded(Scene&, LoadSceneMode) { EnableAll(); }

void EnableObjectsOnStartController::EnableAll() {
  for (auto* marker : Engine::Current().FindObjectsOfType<EnableObjectOnStartIdentifier>(true))
    marker->Object().SetActive(true);
}
