// The first-run tutorial as a new player meets it: title -> tutorial match, the serve lesson
// (a failed serve repeats it), the return lesson and the movement lesson in slow motion, saved
// as completed, and a replay of the first match that teaches nothing again.
#include <gtest/gtest.h>

#include "e2e/FirstMatchDriver.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "game/match/GlobalManager.h"
#include "game/match/ScoreController.h"
#include "game/match/TargetBehaviour.h"
#include "game/tutorial/GameplayTutorial.h"

namespace {

class TutorialTest : public netkick::testing::FirstMatchTest {
 protected:
  static GameplayTutorial& Lessons() { return *GameplayTutorial::instance; }
  ScoreController& Score() { return *engine().FindObjectOfType<ScoreController>(); }
};

TEST_F(TutorialTest, TheThreeLessonsRunInOrderAndAreNeverRunAgain) {
  ASSERT_TRUE(ReachFirstServe());
  ASSERT_TRUE(GameplayTutorial::instance);
  ASSERT_TRUE(Lessons().lessonsRunning());
  EXPECT_TRUE(Lessons().onServeTutorial);
  EXPECT_TRUE(Lessons().swipeTutorial->activeSelf()) << "the swipe hint is up for the first serve";
  EXPECT_TRUE(Score().debugMode);

  bool opponentStruck = false, ended = false;
  auto enemyHit = engine::Delegate<void(engine::Vector2, float)>::FromCallable([&](engine::Vector2, float) { opponentStruck = true; });
  auto end = engine::Delegate<void(BallBehaviour*)>::FromCallable([&](BallBehaviour*) { ended = true; });
  GlobalManager::onEnemyHitBall += enemyHit;
  GlobalManager::onBallHitGround += end;
  netkick::testing::OnScopeExit leave{[&] {
    GlobalManager::onEnemyHitBall -= enemyHit;
    GlobalManager::onBallHitGround -= end;
  }};

  // A serve far too short fails: no point to the opponent, the lesson and its hint again.
  SwipeUp(0.1f, 0, 0.2f);
  ASSERT_TRUE(StepUntil([&] { return ended || opponentStruck; }, 8));
  if (!opponentStruck) {
    ASSERT_TRUE(WaitForServe(5)) << RallyWatchdog::DescribeRally();
    EXPECT_EQ(Score().enemyScore, 0u);
    EXPECT_TRUE(Score().debugMode);
    EXPECT_TRUE(Lessons().onServeTutorial);
    EXPECT_TRUE(Lessons().swipeTutorial->activeSelf()) << "the hint comes back for the repeated serve";
    // A good serve now.
    ended = false;
    Serve();
    ASSERT_TRUE(StepUntil([&] { return opponentStruck || ended; }, 10)) << RallyWatchdog::DescribeRally();
  }
  ASSERT_TRUE(opponentStruck) << "the opponent never played the serve";

  // The return lesson opens on the opponent's hit; the user's swipe ends it.
  EXPECT_FALSE(Lessons().onServeTutorial);
  EXPECT_FALSE(Score().debugMode) << "from the return lesson on every point counts";
  EXPECT_TRUE(Lessons().shootTutorial->activeSelf());
  ASSERT_TRUE(StepUntil([] { return BallBehaviour::instance->transform().position().z < -0.5f; }, 5));
  Step(2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), Lessons()._slowTime) << "the ball comes in slow motion";
  Return();
  FinishGesture();
  EXPECT_TRUE(BallBehaviour::instance->TutorialFinished());
  EXPECT_FALSE(Lessons().shootTutorial->activeSelf());

  // The movement lesson: at the opponent's next hit, slow motion and the view over the landing.
  ASSERT_TRUE(StepUntil([&] { return Lessons().onMovementTutorial; }, 30)) << RallyWatchdog::DescribeRally();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), Lessons()._slowTime);
  EXPECT_TRUE(BallBehaviour::instance->HasSwiped()) << "no swipe is taken while the view is up";
  const engine::Vector3 landing = BallBehaviour::instance->enemyTarget->transform().position();
  const engine::Vector3 onScreen = engine::Camera::main()->WorldToScreenPoint(landing);
  finger->Tap(engine::Vector2(onScreen.x, onScreen.y), 0.05f);
  FinishGesture();
  EXPECT_FALSE(Lessons().onMovementTutorial);
  EXPECT_FALSE(BallBehaviour::instance->HasSwiped());
  EXPECT_NE(engine::PreferenceStore::GetString("gameplay_tutorial_key").find("\"isCompleted\":true"), std::string::npos)
      << engine::PreferenceStore::GetString("gameplay_tutorial_key");

  // The first match played again (a retry, or picked from the tournament) teaches nothing.
  engine().scenes().LoadScene("NewMatchScene");
  ASSERT_TRUE(StepUntil([&] { return GameplayTutorial::instance && engine().scenes().GetActiveScene().name() == "NewMatchScene"; }, 10));
  Step(5);
  EXPECT_FALSE(Lessons().lessonsRunning());
  EXPECT_FALSE(Lessons().onServeTutorial);
  EXPECT_FALSE(Lessons().swipeTutorial->activeSelf());
}

}  // namespace
