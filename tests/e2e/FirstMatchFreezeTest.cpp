// The first match never freezes: a serve of the tutorial's serve lesson that hits the net, a swipe
// at the ball coming off it and a swipe straight after the reset still lead to the next serve,
// which the ball takes.
#include <gtest/gtest.h>

#include "e2e/FirstMatchDriver.h"
#include "engine/core/Console.h"
#include "game/match/GlobalManager.h"

namespace {

class FirstMatchFreeze : public netkick::testing::FirstMatchTest {};

TEST_F(FirstMatchFreeze, AServeIntoTheNetLeadsToTheNextServeWhateverTheSwipes) {
  ASSERT_TRUE(ReachFirstServe());
  bool opponentStruck = false, ended = false, intoTheNet = false, userStruck = false;
  auto enemyHit = engine::Delegate<void(engine::Vector2, float)>::FromCallable([&](engine::Vector2, float) { opponentStruck = true; });
  auto end = engine::Delegate<void(BallBehaviour*)>::FromCallable([&](BallBehaviour* b) {
    ended = true;
    intoTheNet = b && b->HasHitNet() && b->LastCharacterHit() == Character::Player;
  });
  auto hit = Events<engine::Vector2, float>::Action::FromCallable([&](engine::Vector2, float) { userStruck = true; });
  GlobalManager::onEnemyHitBall += enemyHit;
  GlobalManager::onBallHitGround += end;
  GlobalManager::onPlayerHitBall.Insert(hit, BallBehaviour::instance, 50);
  netkick::testing::OnScopeExit leave{[&] {
    GlobalManager::onEnemyHitBall -= enemyHit;
    GlobalManager::onBallHitGround -= end;
    GlobalManager::onPlayerHitBall.Remove(hit);
  }};

  // The serve lesson repeats a failed serve at once: a serve into the net is the case.
  bool caseMet = false;
  const float lengths[] = {0.17f, 0.2f, 0.15f, 0.22f, 0.19f, 0.16f, 0.21f, 0.18f};
  for (int attempt = 0; attempt < 8 && !caseMet && !opponentStruck; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(WaitForServe(10)) << RallyWatchdog::DescribeRally();
    ended = intoTheNet = false;
    SwipeUp(lengths[attempt], 0, 0.2f);
    ASSERT_TRUE(StepUntil([&] { return opponentStruck || ended; }, 10)) << RallyWatchdog::DescribeRally();
    if (!intoTheNet) continue;
    caseMet = true;
    // A swipe at once, while the ball still comes off the net: it meets the repeated serve,
    // which the ball takes.
    userStruck = false;
    Serve();
    ASSERT_TRUE(StepUntil([&] { return userStruck && !BallBehaviour::instance->IsServing(); }, 3))
        << "the serve swipe was not taken: " << RallyWatchdog::DescribeRally();
  }
  EXPECT_TRUE(caseMet) << "no serve of the user went into the net";
  EXPECT_FALSE(engine::Console::HistoryContains("Rally watchdog", engine::LogType::Error));
}

}  // namespace
