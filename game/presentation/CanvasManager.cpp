#include "game/presentation/CanvasManager.h"

#include "engine/core/Console.h"
#include "game/match/GlobalManager.h"

void CanvasManager::Awake() { instance = this; }

void CanvasManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CanvasManager::Transition(Tarnel::Utilities::GeneralUtilities::Action callback) {
  if (!instance) {
    engine::Console::Warning("[CanvasManager] no match canvas for the round transition; serving at once");
    if (callback) callback();
    if (GlobalManager::OnRoundTransitionEnd.HasSubscribers()) GlobalManager::OnRoundTransitionEnd.Invoke();
    return;
  }
  instance->StartRoutine(instance->TransitionAfterDelay(callback));
}

engine::Routine CanvasManager::TransitionAfterDelay(Tarnel::Utilities::GeneralUtilities::Action callback) {
  co_await engine::Wait::Seconds(1.0f);
  transitionListener = callback;
  OnTransitionEnd();
}

void CanvasManager::OnTransitionEnd() {
  Tarnel::Utilities::GeneralUtilities::Action listener = transitionListener;
  transitionListener = {};
  if (listener) listener();
  if (GlobalManager::OnRoundTransitionEnd.HasSubscribers()) GlobalManager::OnRoundTransitionEnd.Invoke();
}
