/*
 * Plays the presentation scene through its states on a simulated clock and looks at the cameras,
 * views and animator shortly before each state ends. The states have to be visited in rising
 * order, because the clock only moves forward and a wait for an earlier moment returns at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/UIView.h"
#include "scenes/GameAssets.h"
#include "game/presentation/CanvasManager.h"
#include "game/presentation/EndGameManager.h"
#include "game/presentation/VersusScreen.h"
#include "scenes/presentation_test/PresentationTestDirector.h"
#include "support/EngineFixture.h"
#include "scenes/SceneRegistry.h"

using namespace engine;
using netkick::scenes::PresentationState;
using netkick::scenes::PresentationTestDirector;
using netkick::testing::EngineTest;


namespace {

// Runs the scene through every state, looking at each a second before it ends.
TEST_F(EngineTest, ThePresentationSceneShowsEachScreenStateInTurn) {
  // The screen size, assets and scene registrations are in place before the scene is loaded by
  // name, since building it draws on them.
  Screen::Set(1080, 1920);
  GameAssets::LoadAll();
  netkick::scenes::RegisterAllScenes();
  engine().scenes().LoadScene("PresentationTest");
  const float per = 7, dt = 1.0f / 30;
  auto until = [&](PresentationState s) {
    // Each state lasts 7 seconds, so the one with value 1 ends at 14 and is looked at from 13.4,
    // when its transitions have had time to settle. Unscaled time is used because the pause state
    // sets the time scale to 0, and a wait on scaled time would never finish.
    float end = (static_cast<int>(s) + 1) * per - 0.6f;
    while (Time::unscaledTime() < end) engine().Step(dt);
    auto* director = engine().FindObjectOfType<PresentationTestDirector>();
    EXPECT_NE(director, nullptr);
    if (director) { EXPECT_EQ(director->state, s); }
  };
  // Gives "none" when there is no brain or no active camera, so a check fails with a readable name
  // instead of following a null pointer.
  auto live = [&] {
    auto* brain = engine().FindObjectOfType<CameraBrain>();
    return brain && brain->activeVirtualCamera() ? brain->activeVirtualCamera()->Object().name() : std::string("none");
  };
  auto canvasState = [&] { return CanvasManager::instance->matchEndAnimator->GetCurrentStateInfo().name; };

  until(PresentationState::Versus);
  ASSERT_NE(VersusScreen::instance, nullptr);
  EXPECT_TRUE(VersusScreen::instance->versusCanvas->isVisible());
  until(PresentationState::Play);
  EXPECT_EQ(live(), "gameplay_vcam");
  EXPECT_FALSE(VersusScreen::instance->versusCanvas->isVisible());
  until(PresentationState::Curtain);
  EXPECT_EQ(canvasState(), "Idle");  // the transition has come and gone
  until(PresentationState::Win);
  EXPECT_EQ(live(), "endgame_vcam");
  EXPECT_TRUE(EndGameManager::instance->_winScreenView->isVisible());
  until(PresentationState::Lose);
  EXPECT_TRUE(EndGameManager::instance->_loseScreenView->isVisible());
  until(PresentationState::Champion);
  EXPECT_EQ(canvasState(), "ChampionShown");
  until(PresentationState::Pause);
  // Reaching this line at all relies on the wait counting unscaled time.
  EXPECT_EQ(Time::timeScale(), 0);
  // Releases what LoadAll brought in at the start of this test.
  GameAssets::Unload();
}

}  // namespace
