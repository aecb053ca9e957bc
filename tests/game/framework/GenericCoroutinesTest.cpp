/*
 * Checks delayed calls and waits against two clocks: game time, which follows the time scale, and
 * real time, which does not. Each case advances at 60 frames a second and looks a frame or so
 * before and after the moment a call is due, so rounding on the exact frame does not matter. An
 * owner carries the delayed calls, and they go with it.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "game/framework/utilities/GenericCoroutines.h"
#include "RoutineOwnerTest.h"

using Tarnel::Utilities::GenericCoroutines;

namespace {
class GenericCoroutinesTest : public RoutineOwnerTest {
 protected:
  // Holds a reference to the caller's counter, which must outlive the pending call.
  GenericCoroutines::Action Count(int& calls) {
    return GenericCoroutines::Action::FromCallable([&calls] { ++calls; });
  }
};
}  // namespace

TEST_F(GenericCoroutinesTest, DelayedCallFiresOnceGameTimeHasPassed) {
  int calls = 0;
  GenericCoroutines::DoAfterTime(0.5f, Count(calls), owner);
  // 29 frames are 0.483 s, still short of 0.5; two more make 0.517.
  Step(29);
  EXPECT_EQ(calls, 0);
  Step(2);
  EXPECT_EQ(calls, 1);
  Step(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(GenericCoroutinesTest, ZeroDelayCallsAtOnceAndAMissingEffectIsHarmless) {
  int calls = 0;
  GenericCoroutines::DoAfterTime(0, Count(calls), owner);
  // No Step comes before this check, so a delay of 0 may not wait even one frame.
  EXPECT_EQ(calls, 1);
  // The action is empty and must not be invoked when the time is up.
  GenericCoroutines::DoAfterTime(0.1f, {}, owner);
  Step(10);
}

TEST_F(GenericCoroutinesTest, PausedGameHoldsGameTimeCallsButNotRealTimeOnes) {
  int game = 0, real = 0;
  GenericCoroutines::DoAfterTime(0.2f, Count(game), owner);
  owner->StartRoutine(GenericCoroutines::DoAfterRealTime(0.2f, Count(real)));
  engine::Time::SetTimeScale(0);
  Step(120);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  engine::Time::SetTimeScale(1);
  // 13 frames are 0.217 s. The two paused seconds count for nothing, so the whole 0.2 s wait runs
  // after the scale is back.
  Step(13);
  EXPECT_EQ(game, 1);
}

TEST_F(GenericCoroutinesTest, SlowedGameStretchesGameTimeWaits) {
  int calls = 0;
  engine::Time::SetTimeScale(0.5f);
  GenericCoroutines::DoAfterTime(0.5f, Count(calls), owner);
  // At half speed 59 frames give 0.492 s of game time and 61 give 0.508.
  Step(59);
  EXPECT_EQ(calls, 0);
  Step(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(GenericCoroutinesTest, CallIsDroppedWithItsOwnerOrWithoutOne) {
  int calls = 0;
  GenericCoroutines::DoAfterTime(0.1f, Count(calls), owner);
  engine::Destroy(&owner->gameObject());
  // Without an owner there is nothing to run the call on: the result tests false and a warning is
  // logged.
  EXPECT_FALSE(GenericCoroutines::DoAfterTime(0.1f, Count(calls), nullptr));
  Step(30);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(engine::Console::HistoryContains("no owner", engine::LogType::Warning));
}

TEST_F(GenericCoroutinesTest, WaitsNestInsideOtherRoutines) {
  std::vector<std::string> log;
  // A coroutine lambda keeps its captures in the lambda object, so `seq` has to stay alive until
  // the routine is over.
  auto seq = [&]() -> engine::Routine {
    co_await GenericCoroutines::WaitForSeconds(0.25f);
    log.push_back("game");
    // Game time stops between the two waits, so the second can finish only on real time.
    engine::Time::SetTimeScale(0);
    co_await GenericCoroutines::WaitForSecondsRealtime(0.25f);
    log.push_back("real");
  };
  owner->StartRoutine(seq());
  Step(14);
  EXPECT_TRUE(log.empty());
  Step(2);
  EXPECT_EQ(log, std::vector<std::string>{"game"});
  Step(16);
  EXPECT_EQ(log, (std::vector<std::string>{"game", "real"}));
}
