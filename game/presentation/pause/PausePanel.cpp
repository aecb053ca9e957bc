/*
 * Stops play by setting the time scale to 0 and starts it again, at once in the menu variant and
 * otherwise after a count. Pause(false) goes to CallUnpauseCountdown, which ends in UnpauseAll or
 * runs the ResumeCount routine, whose normal end is FinishLoop. The time scale and
 * GlobalManager::paused are shared with the rest of the game, so both endings restore the two
 * together. breakLoop stops a count and leaves the game paused, and it must be cleared, as Unbreak
 * does, before a later count can finish.
 */
#include "game/presentation/pause/PausePanel.h"

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"
#include "game/presentation/pause/CreditsRoll.h"
#include "game/presentation/pause/LeaveGameListener.h"
#include "game/presentation/MatchPlayLink.h"

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool on) {
  if (object) object->SetActive(on);
}

const char* BoolText(bool b) { return b ? "True" : "False"; }

}  // namespace

void PausePanel::Start() {
  if (!thisView) thisView = GetComponent<engine::UIView>();
  if (!_inputManager) _inputManager = engine::Engine::Current().FindObjectOfType<InputManager>();
  if (!menu) Show(_leave, true);
  for (auto* o : {&_quit, &_credits, &flagMenu, &leftArrow, &rightArrow}) Show(*o, menu);
}

void PausePanel::OnEnable() {
  CountdownReset();
  paused = true;
}

void PausePanel::SetCountText(const std::string& text) {
  if (_countdownText) _countdownText->SetText(text);
}

std::string PausePanel::countdownText() const { return _countdownText ? _countdownText->text() : std::string(); }

void PausePanel::OpenPause() {
  Pause(true);
  if (thisView) thisView->Show();
}

void PausePanel::Pause(bool pause) {
  if (!pause) {
    CallUnpauseCountdown();
    return;
  }
  Show(_pauseButton, false);
  Show(_pauseObjects, true);
  if (removeClickToMove) removeClickToMove();
  // The menu has no count: its resume is immediate, so its count text stays empty.
  SetCountText(menu ? std::string() : std::to_string(_countdownValue));
  if (!menu && _countdownText) _countdownText->Object().SetActive(false);
  engine::Time::SetTimeScale(0);
  GlobalManager::paused = true;
  paused = true;
}

void PausePanel::CallUnpauseCountdown() {
  _countdownValue = kCountdownStart;
  if (menu) {
    UnpauseAll();
    return;
  }
  if (_countdownText) _countdownText->Object().SetActive(true);
  SetCountText(std::to_string(_countdownValue));
  // A second resume during a count would otherwise leave two counts running, both writing the text
  // and both ending in FinishLoop.
  StopAllRoutines();
  StartRoutine(ResumeCount());
}

engine::Routine PausePanel::ResumeCount() {
  engine::Console::Log(std::string("Unpause ") + BoolText(duringLoop));
  Show(_pauseObjects, false);
  int count = kCountdownStart;
  // Uninterrupted, the text starts at 3, the waits of 0.5 s bring 2, 1 and 0, and play resumes
  // after 1.5 s. The flags are tested between waits, so a break takes effect only when the wait
  // under way is over.
  while (count > 0 && !breakLoop && GlobalManager::paused && !panelQuitOpened) {
    duringLoop = true;
    // The time scale is still 0 here, so the wait has to run on real time.
    co_await engine::Wait::RealSeconds(kCountStepSeconds);
    --count;
    SetCountText(panelQuitOpened || breakLoop || !duringLoop ? std::string() : std::to_string(count));
  }
  if (!breakLoop) FinishLoop();
}

void PausePanel::FinishLoop() {
  engine::Console::Log(std::string("Finish ") + BoolText(duringLoop));
  if (thisView) thisView->Hide();
  engine::Time::SetTimeScale(1);
  GlobalManager::paused = false;
  paused = false;
  duringLoop = false;
  if (addClickToMove) addClickToMove();
  MatchPlayLink::ClearStartedPress(_inputManager.Get());
  Show(_pauseButton, true);
  breakLoop = false;
}

void PausePanel::UnpauseAll() {
  engine::Time::SetTimeScale(1);
  GlobalManager::paused = false;
  paused = false;
  engine::Console::Log("Is activated: ");
  if (thisView) thisView->Hide();
}

void PausePanel::DuringLoop() {
  // Breaks only a running count; a flag set with none under way would make the next resume stop
  // short of FinishLoop.
  if (duringLoop) breakLoop = true;
}

void PausePanel::Unbreak() {
  breakLoop = false;
  panelQuitOpened = false;
  SetCountText("");
}

void PausePanel::ActivePauseObjects() { Show(_pauseObjects, true); }

void PausePanel::DeactiveText() { SetCountText(""); }

void PausePanel::CountdownReset() {
  _countdownValue = kCountdownStart;
  SetCountText("");
}

void PausePanel::OpenCredits() {
  if (!creditsView) return;
  creditsView->Show();
  if (CreditsRoll* roll = timelineCredits.Get()) roll->Restart();
}

void PausePanel::CloseCredits() {
  if (creditsView) creditsView->Hide();
}

void PausePanel::Exit() {
  if (leaveGameListener) leaveGameListener->OpenView();
}
