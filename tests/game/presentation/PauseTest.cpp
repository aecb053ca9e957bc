/*
 * Covers how a match stops and starts again. Opening the pause sets the time scale to 0 and the
 * global paused flag, and closing it runs a count of three in real time before both are put back.
 * Losing focus and the back key stop the game by other routes, through the focus handler and the
 * leave-game question, and each must fit in with a count already under way. The time scale and the
 * paused flag are global, so the fixture restores them around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/match/GlobalManager.h"
#include "game/presentation/pause/LeaveGameListener.h"
#include "game/presentation/pause/MinimizeHandler.h"
#include "game/presentation/pause/PausePanel.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {

// A pause panel, its leave-game question and the focus handler, as a match scene wires them.
class PauseTest : public EngineTest {
 protected:
  // The panel and the leave-game listener point at each other and the focus handler points at the
  // panel, so all of them are created and wired inside one BuildScope, before the first step. The
  // two click-to-move delegates only flip a flag, which lets a test see whether the panel took the
  // control away and gave it back.
  void SetUp() override {
    EngineTest::SetUp();
    GlobalManager::paused = false;
    BuildScope scope;
    auto* canvas = RectTransform::Create("Canvas");
    canvas->Object().AddComponent<Canvas>();
    auto* panelRect = RectTransform::Create("PausePanel", canvas);
    view = panelRect->Object().AddComponent<UIView>();
    view->startHidden = true;
    panel = panelRect->Object().AddComponent<PausePanel>();
    auto* count = RectTransform::Create("Count", panelRect);
    panel->_countdownText = count->Object().AddComponent<Text>();
    panel->_pauseObjects = &RectTransform::Create("Buttons", panelRect)->Object();
    panel->_pauseButton = &RectTransform::Create("PauseButton", canvas)->Object();
    auto* leaveRect = RectTransform::Create("LeaveGame", canvas);
    leaveView = leaveRect->Object().AddComponent<UIView>();
    leaveView->startHidden = true;
    leave = leaveRect->Object().AddComponent<LeaveGameListener>();
    leave->_leaveGame = leaveView;
    leave->_pausePanel = panel;
    panel->leaveGameListener = leave;
    minimize = CreateObject("Minimize")->AddComponent<MinimizeHandler>();
    minimize->pause = panel;
    minimize->pauseView = view;
    panel->removeClickToMove = Delegate<void()>::FromCallable([this] { clickToMove = false; });
    panel->addClickToMove = Delegate<void()>::FromCallable([this] { clickToMove = true; });
  }
  // Some tests end with the game still paused. Without the reset, the next test would begin with
  // game time standing still.
  void TearDown() override {
    Time::SetTimeScale(1);
    GlobalManager::paused = false;
    EngineTest::TearDown();
  }
  // Counts frames of 1/60 s, not game time, which does not move while the time scale is 0. Five
  // seconds are 300 steps whether or not the game is paused.
  void RealSeconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }

  PausePanel* panel = nullptr;
  UIView* view = nullptr;
  UIView* leaveView = nullptr;
  LeaveGameListener* leave = nullptr;
  MinimizeHandler* minimize = nullptr;
  bool clickToMove = true;
};

TEST_F(PauseTest, PausingStopsGameTimeAndTheRealTimeCountResumesItAfterThreeTwoOne) {
  Step();
  panel->OpenPause();
  Step();
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(GlobalManager::paused);
  EXPECT_FALSE(clickToMove);
  EXPECT_FALSE(panel->_pauseButton->activeSelf());
  EXPECT_TRUE(panel->_pauseObjects->activeSelf());
  float gameTime = Time::time();
  RealSeconds(5);
  EXPECT_FLOAT_EQ(Time::time(), gameTime);  // paused means paused, however long

  // The "3" is written within this call, before any step. The text then changes once per
  // kCountStepSeconds, and the game resumes only when the third step has run out.
  panel->Pause(false);
  EXPECT_EQ(panel->countdownText(), "3");
  Step();
  EXPECT_TRUE(panel->duringLoop);
  EXPECT_FALSE(panel->_pauseObjects->activeSelf());
  RealSeconds(PausePanel::kCountStepSeconds);
  EXPECT_EQ(panel->countdownText(), "2");
  EXPECT_EQ(Time::timeScale(), 0);  // the count itself runs while the game is still stopped
  RealSeconds(PausePanel::kCountStepSeconds);
  EXPECT_EQ(panel->countdownText(), "1");
  RealSeconds(PausePanel::kCountStepSeconds);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(GlobalManager::paused);
  EXPECT_FALSE(panel->duringLoop);
  EXPECT_TRUE(clickToMove);
  EXPECT_TRUE(panel->_pauseButton->activeSelf());
  RealSeconds(0.5f);
  EXPECT_EQ(view->state(), ViewState::Hidden);
  EXPECT_GT(Time::time(), gameTime);
}

TEST_F(PauseTest, TheCountLastsTheSameRealTimeAtAnyFrameRate) {
  Step();
  panel->OpenPause();
  panel->Pause(false);
  // At 30 frames a second this stops about 0.1 s, three or four frames, before the count is due to
  // end, and the six frames below pass that point. A count of frames instead of elapsed time would
  // take twice as long here as at 60.
  Step(static_cast<int>((PausePanel::kCountStepSeconds * 3 - 0.1f) * 30), 1.0f / 30);
  EXPECT_EQ(Time::timeScale(), 0);
  Step(6, 1.0f / 30);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PauseTest, LosingFocusPausesOnlyARunningMatch) {
  Step();
  Application::NotifyFocus(false);
  Step();
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(panel->paused);
  EXPECT_TRUE(view->isVisible());
  Application::NotifyFocus(true);  // coming back leaves the game on the pause panel
  Step();
  EXPECT_EQ(Time::timeScale(), 0);

  panel->Pause(false);  // counting: focus loss changes nothing
  Step();
  Application::NotifyFocus(false);
  // Covers the full count. Had the focus loss cancelled or restarted it, the time scale would
  // still be 0 at this point.
  RealSeconds(PausePanel::kCountStepSeconds * 3 + 0.1f);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(panel->paused);

  GlobalManager::onPlayerWin.Invoke();  // the match is over: no more automatic pause
  Step();
  Application::NotifyFocus(false);
  Step();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(panel->paused);
}

TEST_F(PauseTest, TheBackKeyWhileRunningOpensTheLeaveQuestionAndStopsTheGame) {
  auto input = std::make_shared<ScriptedInput>();
  InputSystem::Get()->AddSource(input);
  Step();
  input->KeyPress(KeyCode::Escape);
  Step(2);
  EXPECT_TRUE(leaveView->isVisible());
  EXPECT_TRUE(panel->panelQuitOpened);
  EXPECT_TRUE(GlobalManager::paused);
  EXPECT_EQ(Time::timeScale(), 0);

  // Resume only leaves the question: it clears panelQuitOpened and shows the pause panel again.
  // The game itself starts moving through Pause(false).
  leave->Resume();  // back to the pause panel, still paused
  Step();
  EXPECT_FALSE(panel->panelQuitOpened);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(PauseTest, TheBackKeyDuringTheCountStopsItWithoutResuming) {
  auto input = std::make_shared<ScriptedInput>();
  InputSystem::Get()->AddSource(input);
  Step();
  panel->OpenPause();
  panel->Pause(false);
  // One step and a little more have passed, so the count is under way when the key arrives. The
  // wait after the key is three whole steps, longer than what was left, so a count still running
  // would have resumed the game.
  RealSeconds(PausePanel::kCountStepSeconds + 0.05f);
  input->KeyPress(KeyCode::Escape);
  RealSeconds(PausePanel::kCountStepSeconds * 3);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(GlobalManager::paused);
  EXPECT_TRUE(leaveView->isVisible());
  EXPECT_EQ(panel->countdownText(), "");

  leave->Resume();
  // The stopped count must not block a new one: this call counts again and this time reaches the
  // end.
  panel->Pause(false);  // the user resumes from the pause panel
  RealSeconds(PausePanel::kCountStepSeconds * 3 + 0.1f);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PauseTest, TheCountEndsAtItsNextStepWhenSomethingElseUnpauses) {
  Step();
  panel->OpenPause();
  panel->Pause(false);
  Step();
  // The flag is cleared behind the panel's back. The count looks at it when a step ends, so the
  // game runs again after one step instead of three, and duringLoop is cleared as well.
  GlobalManager::paused = false;
  RealSeconds(PausePanel::kCountStepSeconds + 0.05f);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(panel->duringLoop);
}

TEST_F(PauseTest, TheMenuVariantResumesAtOnceWithNoCount) {
  panel->menu = true;
  Step();
  panel->OpenPause();
  EXPECT_EQ(Time::timeScale(), 0);
  // No step follows this call before the checks, so the menu variant has to restore the time scale
  // and the flag within it.
  panel->Pause(false);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(GlobalManager::paused);
  EXPECT_EQ(panel->countdownText(), "");
  EXPECT_FALSE(panel->duringLoop);
}

}  // namespace
