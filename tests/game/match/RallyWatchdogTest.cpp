/*
 * Plays a stalled match to a RallyWatchdog by raising hub events by hand and stepping frames by
 * count, then checks its report counter and the error text. The order matters: the watch begins
 * with the match start, a placed serve opens a new spell, and a win ends the watch.
 */
#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "game/match/GameManager.h"
#include "game/match/GlobalManager.h"
#include "game/match/RallyWatchdog.h"
#include "support/EngineFixture.h"

using netkick::testing::EngineTest;

namespace {
class RallyWatchdogTest : public EngineTest {};
}  // namespace

TEST_F(RallyWatchdogTest, AMatchThatStopsMovingIsReportedOnceWithWhatItSaw) {
  engine::CreateObject("GameManager")->AddComponent<GameManager>();
  auto* dog = engine::CreateObject("RallyWatchdog")->AddComponent<RallyWatchdog>();
  Step();
  Step(60 * 20);
  EXPECT_EQ(dog->reports(), 0) << "before the match starts nothing is watched";
  GlobalManager::OnMatchStart.Invoke();
  GlobalManager::onBallHitGround.Invoke(nullptr);
  // At 60 steps a second this is 14 s without a report; two more seconds bring one, so the limit
  // lies between 14 and 16 s.
  Step(60 * 14);
  EXPECT_EQ(dog->reports(), 0);
  Step(60 * 2);
  EXPECT_EQ(dog->reports(), 1);
  EXPECT_TRUE(engine::Console::HistoryContains("since the rally end; no ball; match state", engine::LogType::Error));
  Step(60 * 30);
  EXPECT_EQ(dog->reports(), 1) << "one report per stuck spell";
  // A serve placed moves the match on; a spell after it is reported again.
  GlobalManager::putEnemyToServe.Trigger();
  EXPECT_EQ(dog->stuckFor(), 0);
  Step(60 * 16);
  EXPECT_EQ(dog->reports(), 2);
  // The match's end stops the watch.
  GlobalManager::putPlayerToServe.Trigger();
  GlobalManager::onPlayerWin.Invoke();
  Step(60 * 30);
  EXPECT_EQ(dog->reports(), 2);
}
