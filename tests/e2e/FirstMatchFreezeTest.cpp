// The first match never freezes: a user's return that hits the net, a swipe at the ball coming
// off it and a swipe straight after the reset still lead to the next serve, which the ball takes.
#include <gtest/gtest.h>

#include "e2e/FirstMatchDriver.h"
#include "engine/core/Console.h"
#include "game/match/GlobalManager.h"

namespace {

class FirstMatchFreeze : public netkick::testing::FirstMatchTest {};

TEST_F(FirstMatchFreeze, AReturnIntoTheNetLeadsToTheNextServeWhateverTheSwipes) {
  ASSERT_TRUE(ReachFirstServe());
  bool opponentStruck = false, ended = false, intoTheNet = false, userStruck = false;
  auto enemyHit = engine::Delegate<void(engine::Vector2, float)>::FromCallable([&](engine::Vector2, float) { opponentStruck = true; });
  auto end = engine::Delegate<void(BallBehaviour*)>::FromCallable([&](BallBehaviour* b) {
    ended = true;
    intoTheNet = b && b->hittedNet && b->lastCharacterHit == Character::Player;
  });
  auto hit = Events<engine::Vector2, float>::Action::FromCallable([&](engine::Vector2, float) { userStruck = true; });
  GlobalManager::onEnemyHitBall += enemyHit;
  GlobalManager::onBallHitGround += end;
  GlobalManager::onPlayerHitBall.Insert(hit, BallBehaviour::instance, 50);

  bool caseMet = false;
  for (int rally = 0; rally < 20 && !caseMet; ++rally) {
    SCOPED_TRACE(rally);
    ASSERT_TRUE(WaitForServe(10)) << RallyWatchdog::DescribeRally();
    opponentStruck = ended = intoTheNet = false;
    Serve();
    if (!StepUntil([&] { return opponentStruck || ended; }, 10)) FAIL() << RallyWatchdog::DescribeRally();
    if (ended) continue;  // the serve itself ended the rally
    // The opponent's ball comes over; a short swipe sends it back into the net.
    StepUntil([&] { return ended || BallBehaviour::instance->transform().position().z < 0; }, 5);
    for (int attempt = 0; attempt < 3 && !ended; ++attempt) {
      SwipeUp(0.13f, 0, 0.15f);
      FinishGesture();
      Step(12);
    }
    ASSERT_TRUE(StepUntil([&] { return ended; }, 10)) << RallyWatchdog::DescribeRally();
    if (!intoTheNet) continue;
    caseMet = true;
    // At the ball coming off the net, and again the moment the serve is back.
    SwipeUp(0.3f, 0, 0.1f);
    FinishGesture();
    ASSERT_TRUE(WaitForServe(5)) << RallyWatchdog::DescribeRally();
    userStruck = false;
    Serve();
    ASSERT_TRUE(StepUntil([&] { return userStruck && !BallBehaviour::instance->isServing; }, 3))
        << "the serve swipe was not taken: " << RallyWatchdog::DescribeRally();
  }
  GlobalManager::onEnemyHitBall -= enemyHit;
  GlobalManager::onBallHitGround -= end;
  GlobalManager::onPlayerHitBall.Remove(hit);
  EXPECT_TRUE(caseMet) << "no return of the user went into the net";
  EXPECT_FALSE(engine::Console::HistoryContains("Rally watchdog", engine::LogType::Error));
}

}  // namespace
