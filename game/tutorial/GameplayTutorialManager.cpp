/*
 * Steps through a list of events, raising the one at the current step. Scene loads, EndStep and
 * ForceStep all go through CheckTutorials, so loading a scene raises the current step's event
 * again without advancing. Once completed, the step can still change but raises nothing.
 */
#include "game/tutorial/GameplayTutorialManager.h"

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"

namespace Tarnel {
namespace {
using Loaded = engine::Delegate<void(engine::Scene&, engine::LoadSceneMode)>;
}

void GameplayTutorialManager::Start() {
  engine::SceneManager::sceneLoaded += Loaded::Bind<&GameplayTutorialManager::OnSceneLoaded>(this);
  subscribed_ = true;
  _isCompleted = false;
}

void GameplayTutorialManager::OnDestroy() {
  // Start may not have run, in which case there is no subscription to remove.
  if (subscribed_) engine::SceneManager::sceneLoaded -= Loaded::Bind<&GameplayTutorialManager::OnSceneLoaded>(this);
}

void GameplayTutorialManager::CheckTutorials() {
  engine::Console::Log(Object().name());
  if (_isCompleted) return;
  if (_step >= 0 && _step < static_cast<int>(_tutorialEvents.size())) {
    if (Tarnel::Utilities::ActionSO* e = _tutorialEvents[static_cast<size_t>(_step)]) e->InvokeAction();
  } else {
    // Any step outside the list completes it: with two events, step 2 does, and so does -1.
    _isCompleted = true;
  }
}

void GameplayTutorialManager::EndStep() {
  ++_step;
  CheckTutorials();
}

void GameplayTutorialManager::ForceStep(int step) {
  _step = step;
  CheckTutorials();
}

void GameplayTutorialManager::DebugStep() { engine::Console::Log(std::to_string(_step)); }

void GameplayTutorialManager::OnSceneLoaded(engine::Scene&, engine::LoadSceneMode) { CheckTutorials(); }

}  // namespace Tarnel
