/*
 * Binds one handler to four named animation events and passes each to the canvas manager. Control
 * runs from the animator through OnAnimationEvent to a small method per event, which does nothing
 * when no manager is found.
 */
#include "game/presentation/CanvasAnimationController.h"

#include "engine/anim/Animator.h"
#include "game/presentation/CanvasManager.h"
#include "game/progression/trophies/ClaimTrophyController.h"

void CanvasAnimationController::Awake() {
  auto* animator = GetComponent<engine::Animator>();
  if (!animator) return;
  auto handler = engine::AnimationEventHandler::Bind<&CanvasAnimationController::OnAnimationEvent>(this);
  for (const char* name : {kTransitionEnd, kEndWin, kStartGameFlagTransitionEnd, kEndWinChampion})
    animator->OnEvent(name, handler, this);
}

// Looked up on each event and not kept from Awake, so an instance set later is still found. The
// result can be null.
CanvasManager* CanvasAnimationController::Manager() const {
  return canvasManager ? canvasManager.Get() : CanvasManager::instance;
}

void CanvasAnimationController::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.name == kTransitionEnd)
    OnTransitionEnd();
  else if (e.name == kEndWin)
    OnEndWin();
  else if (e.name == kStartGameFlagTransitionEnd)
    StartGameFlagTransitionEnd();
  else if (e.name == kEndWinChampion)
    OnEndWinChampion();
}

void CanvasAnimationController::OnTransitionEnd() {
  if (CanvasManager* m = Manager()) m->OnTransitionEnd();
}

void CanvasAnimationController::OnEndWin() {
  if (CanvasManager* m = Manager()) m->OnWinAnimationEnd();
}

void CanvasAnimationController::StartGameFlagTransitionEnd() {
  if (CanvasManager* m = Manager()) m->StartGameFlagTransitionEnd();
}

// Unlike the other three, this event goes past the manager to its claim screen, and is dropped
// when there is none.
void CanvasAnimationController::OnEndWinChampion() {
  if (CanvasManager* m = Manager())
    if (ClaimTrophyController* claim = m->claimTrophyController.Get()) claim->OnWinChampionAnimationEnd();
}
