/*
 * Pauses the match when the application loses focus. A win or a loss ends the job: the component
 * unsubscribes and destroys itself.
 */
#include "game/presentation/pause/MinimizeHandler.h"

#include "engine/core/Engine.h"
#include "engine/ui/UIView.h"
#include "game/match/GlobalManager.h"
#include "game/presentation/pause/PausePanel.h"

namespace {
using D0 = engine::Delegate<void()>;
}

void MinimizeHandler::Start() {
  listening_ = true;
  GlobalManager::onPlayerWin += D0::Bind<&MinimizeHandler::SelfDestroy>(this);
  GlobalManager::onPlayerLose += D0::Bind<&MinimizeHandler::SelfDestroy>(this);
}

void MinimizeHandler::OnDestroy() { Unsubscribe(); }

void MinimizeHandler::Unsubscribe() {
  // SelfDestroy unsubscribes and OnDestroy then calls this again; the flag turns the second call
  // into a no-op.
  if (!listening_) return;
  listening_ = false;
  GlobalManager::onPlayerWin -= D0::Bind<&MinimizeHandler::SelfDestroy>(this);
  GlobalManager::onPlayerLose -= D0::Bind<&MinimizeHandler::SelfDestroy>(this);
}

void MinimizeHandler::SelfDestroy() {
  Unsubscribe();
  engine::Destroy(this);
}

void MinimizeHandler::OnApplicationFocus(bool focused) {
  // Focus can still change after SelfDestroy, and a finished match must not be paused.
  if (focused || destroyed()) return;
  PausePanel* panel = pause.Get();
  // A panel that is already paused or has duringLoop set is left alone.
  if (!panel || panel->paused || panel->duringLoop) return;
  panel->Pause(true);
  if (pauseView) pauseView->Show();
}
