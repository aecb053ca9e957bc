/*
 * Opens the leave-game view on the back key and stops time; Resume closes it and returns to the
 * pause panel or to running time. Update chooses the opener by the panel's paused flag. Both
 * openers set panelQuitOpened, and Resume clears it.
 */
#include "game/presentation/pause/LeaveGameListener.h"

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UIView.h"
#include "game/match/GlobalManager.h"
#include "game/presentation/pause/PausePanel.h"

void LeaveGameListener::Start() {
  // Cleared so that the first back press takes the route for a running game.
  if (_pausePanel) _pausePanel->paused = false;
}

void LeaveGameListener::Update() {
  if (!engine::Input::backKeyDown()) return;
  PausePanel* panel = _pausePanel.Get();
  if (panel && panel->paused) {
    OpenViewPaused();
    return;
  }
  OpenView();
  if (panel) panel->CountdownReset();
}

void LeaveGameListener::OpenView() {
  if (engine::UIView* view = _leaveGame.Get()) {
    view->Object().SetActive(true);
    view->Show();
  }
  if (PausePanel* panel = _pausePanel.Get()) {
    panel->DeactiveText();
    panel->panelQuitOpened = true;
  }
  engine::Time::SetTimeScale(0);
  GlobalManager::paused = true;
}

// Used when the pause panel is already up: unlike OpenView it leaves GlobalManager::paused alone,
// and it also calls the panel's DuringLoop.
void LeaveGameListener::OpenViewPaused() {
  if (engine::UIView* view = _leaveGame.Get()) {
    view->Object().SetActive(true);
    view->Show();
  }
  if (PausePanel* panel = _pausePanel.Get()) {
    panel->DeactiveText();
    panel->DuringLoop();
    panel->panelQuitOpened = true;
  }
  engine::Time::SetTimeScale(0);
}

void LeaveGameListener::Quit() { engine::Application::Quit(); }

void LeaveGameListener::Resume() {
  PausePanel* panel = _pausePanel.Get();
  // With menu unset, the pause panel is shown again and this branch leaves the time scale as it
  // is. With menu set, the panel is not brought back and time runs at normal speed again.
  if (panel && !panel->menu) {
    panel->Object().SetActive(true);
    panel->ActivePauseObjects();
    if (panel->thisView) panel->thisView->Show();
    panel->duringLoop = false;
  } else if (panel) {
    engine::Time::SetTimeScale(1);
  }
  if (panel) panel->panelQuitOpened = false;
  if (engine::UIView* view = _leaveGame.Get()) view->Object().SetActive(false);
  if (panel) {
    panel->Unbreak();
    engine::Console::Log(std::string("Pause panel active: ") + (panel->Object().activeInHierarchy() ? "True" : "False"));
  }
}
