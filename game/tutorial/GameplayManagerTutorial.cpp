/*
 * Raises tutorial events by index as lessons report their steps. EndStep stores the index, saves
 * and calls CheckTutorials, which raises the event at that index or, outside the list, marks the
 * tutorial completed. It acts in the tutorial match alone, and also runs when a scene is loaded.
 */
#include "game/tutorial/GameplayManagerTutorial.h"

#include "engine/core/Console.h"
#include "game/persistence/PersistenceManager.h"
#include "game/progression/LevelManager.h"

namespace {
using Loaded = engine::Delegate<void(engine::Scene&, engine::LoadSceneMode)>;
}

bool GameplayManagerTutorial::SavedAsCompleted() {
  // Reads the saved record directly, so it needs no manager in the scene and does not depend on
  // _canPersistData.
  return PersistenceManager::LoadData(PersistentData{}, PERSISTENCE_KEY).isCompleted;
}

void GameplayManagerTutorial::Start() {
  _stepTutorial = 0;
  engine::SceneManager::sceneLoaded += Loaded::Bind<&GameplayManagerTutorial::OnSceneLoaded>(this);
  subscribed_ = true;
}

void GameplayManagerTutorial::OnDestroy() {
  // Start may not have run before the component is destroyed; there is then nothing to remove.
  if (subscribed_) engine::SceneManager::sceneLoaded -= Loaded::Bind<&GameplayManagerTutorial::OnSceneLoaded>(this);
}

void GameplayManagerTutorial::CheckTutorials() {
  if (!LevelManager::IsTutorialMatch()) return;
  // With three events, step 2 raises the last one and step 3 completes the tutorial. A negative
  // step completes it too, as does step 0 with an empty list.
  if (_stepTutorial < 0 || _stepTutorial >= static_cast<int>(_tutorialEvents.size())) {
    _isCompleted = true;
    SaveData();
    return;
  }
  Tarnel::Utilities::ActionSO* e = _tutorialEvents[static_cast<size_t>(_stepTutorial)];
  if (!e) return;
  e->InvokeAction();
  engine::Console::Log("Invoking " + e->ToString());
}

void GameplayManagerTutorial::EndStep(int step) {
  engine::Console::Log("Ending step");
  _stepTutorial = step;
  SaveData();
  CheckTutorials();
}

void GameplayManagerTutorial::EndAllTutorials() {
  _isCompleted = true;
  SaveData();
}

void GameplayManagerTutorial::DebugStep() {
  if (_tutorialEvents.size() > 1 && _tutorialEvents[1]) _tutorialEvents[1]->InvokeAction();
  CheckTutorials();
}

void GameplayManagerTutorial::OnSceneLoaded(engine::Scene&, engine::LoadSceneMode) {
  CheckTutorials();
  LoadData();
  _stepTutorial = 0;
}

void GameplayManagerTutorial::SaveData() {
  // Off by default: completion then stays in memory and is not written.
  if (!_canPersistData) return;
  _persistentData.isCompleted = _isCompleted;
  PersistenceManager::SaveData(_persistentData, PERSISTENCE_KEY);
}

void GameplayManagerTutorial::LoadData() {
  if (!_canPersistData) return;
  _persistentData = PersistenceManager::LoadData(_persistentData, PERSISTENCE_KEY);
  _isCompleted = _persistentData.isCompleted;
}
