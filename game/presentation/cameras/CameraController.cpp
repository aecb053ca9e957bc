#include "game/presentation/cameras/CameraController.h"

#include "engine/core/Console.h"
#include "game/match/GlobalManager.h"

// The prioritised event drops the listener with its owner, so there is nothing to undo.
void CameraController::Awake() {
  GlobalManager::onPlayerHitBall.Insert(
      Events<engine::Vector2, float>::Action::Bind<&CameraController::OnPlayerHitBall>(this), this, 0);
}

void CameraController::OnPlayerHitBall(engine::Vector2, float) { engine::Console::Log(kHitLine); }
