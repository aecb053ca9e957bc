/*
 * Exercises coroutines that belong to a component: when they start, how waits and nested routines
 * resume, and what ends them. Host supplies the coroutine bodies and notes their progress in its
 * log; a test starts one with StartRoutine, moves frames on with Step and compares the log with
 * what should have run by then. SetUp steps one frame after adding the Host, so each test begins
 * with it already in a running engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {
class Host : public Component {
 public:
  std::vector<std::string> log;
  Routine Waits(float s) {
    log.push_back("begin");
    co_await Wait::Seconds(s);
    log.push_back("after " + std::to_string(Time::frameCount()));
  }
  Routine RealWait(float s) {
    co_await Wait::RealSeconds(s);
    log.push_back("real");
  }
  Routine Child() {
    log.push_back("child");
    co_await Wait::NextFrame{};
    log.push_back("child done");
  }
  Routine Parent() {
    co_await Child();
    log.push_back("parent resumed");
  }
  Routine Leaf(int depth) {
    log.push_back("leaf " + std::to_string(depth));
    co_return;
  }
  // Routines awaiting routines that end without a wait, many deep, all in one step.
  Routine Chain(int depth) {
    // Depth 0 returns before the log line below, so a chain of 3000 logs "leaf 0" and then 1000,
    // 2000 and 3000 as the awaits unwind from the inside out.
    if (depth == 0) {
      co_await Leaf(0);
      co_return;
    }
    co_await Chain(depth - 1);
    if (depth % 1000 == 0) log.push_back("back at " + std::to_string(depth));
  }
  Routine StopsItself() {
    log.push_back("once");
    StopAllRoutines();
    co_await Wait::NextFrame{};
    log.push_back("never");
  }
  std::weak_ptr<int> watched;
  long countAfterWait = -1;
  Routine WaitsOnOwnedValue() {
    auto value = std::make_shared<int>(0);
    watched = value;
    // The predicate gets a raw pointer so that it adds no reference of its own; a use_count other
    // than 1 after the wait would mean that waiting had copied or dropped the coroutine's local.
    int* raw = value.get();
    co_await Wait::Until([raw] { return *raw == 1; });
    countAfterWait = value.use_count();
  }
  Routine Forever() {
    for (;;) {
      co_await Wait::NextFrame{};
      log.push_back("tick");
    }
  }
};

class RoutineTest : public EngineTest {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    host = CreateObject("host")->AddComponent<Host>();
    Step();
  }
};
}  // namespace

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenResumesWhenGameTimeHasPassed) {
  host->StartRoutine(host->Waits(0.5f));
  EXPECT_EQ(host->log, std::vector<std::string>{"begin"});
  Step(29);  // 29/60 s < 0.5 s
  EXPECT_EQ(host->log.size(), 1u);
  Step(1);
  ASSERT_EQ(host->log.size(), 2u);
}

TEST_F(RoutineTest, GameTimeWaitStopsWhileTimeScaleIsZeroButRealTimeWaitDoesNot) {
  host->StartRoutine(host->Waits(0.1f));
  host->StartRoutine(host->RealWait(0.1f));
  Time::SetTimeScale(0);
  Step(20);
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "real"}));
  Time::SetTimeScale(1);
  // 7/60 s is about 0.117 s, past the 0.1 s wait, which had gained nothing during the 20 steps at
  // scale zero.
  Step(7);
  EXPECT_EQ(host->log.size(), 3u);
}

TEST_F(RoutineTest, ZeroWaitStillYieldsAFrame) {
  long long startFrame = Time::frameCount();
  host->StartRoutine(host->Waits(0));
  EXPECT_EQ(host->log.size(), 1u);
  Step();
  ASSERT_EQ(host->log.size(), 2u);
  EXPECT_EQ(host->log[1], "after " + std::to_string(startFrame + 1));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItNested) {
  host->StartRoutine(host->Parent());
  EXPECT_EQ(host->log, std::vector<std::string>{"child"});
  Step();
  // The child's end resumes its parent in the same step, without costing another frame.
  EXPECT_EQ(host->log, (std::vector<std::string>{"child", "child done", "parent resumed"}));
}

TEST_F(RoutineTest, NestedRoutinesThatNeverWaitFinishInTheStepThatStartedThem) {
  // Deep enough that a nested call per level would show on the stack.
  host->StartRoutine(host->Chain(3000));
  EXPECT_EQ(host->log, (std::vector<std::string>{"leaf 0", "back at 1000", "back at 2000", "back at 3000"}));
  EXPECT_EQ(Engine::Current().routines().Count(), 0u);
}

TEST_F(RoutineTest, StopsWhenOwnerIsDisabledOrDestroyedOrByHandle) {
  host->StartRoutine(host->Forever());
  Step(2);
  EXPECT_EQ(host->log.size(), 2u);
  host->SetEnabled(false);
  Step(3);
  EXPECT_EQ(host->log.size(), 2u);
  host->SetEnabled(true);
  // Enabling the host again does not revive the first routine: the next step adds one tick, not
  // two, and the count goes from 2 to 3.
  RoutineHandle h = host->StartRoutine(host->Forever());
  Step();
  EXPECT_EQ(host->log.size(), 3u);
  host->StopRoutine(h);
  Step(2);
  EXPECT_EQ(host->log.size(), 3u);
  host->StartRoutine(host->Forever());
  Destroy(&host->Object());
  Step(3);
  EXPECT_EQ(engine().routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineStoppingItselfFinishesItsStepOnly) {
  host->StartRoutine(host->StopsItself());
  Step(3);
  EXPECT_EQ(host->log, std::vector<std::string>{"once"});
}

TEST_F(RoutineTest, UntilWaitsOnAValueTheRoutineOwnsWithoutDisturbingIt) {
  host->StartRoutine(host->WaitsOnOwnedValue());
  Step(2);
  EXPECT_EQ(host->countAfterWait, -1);
  *host->watched.lock() = 1;
  Step();
  EXPECT_EQ(host->countAfterWait, 1);
  EXPECT_TRUE(host->watched.expired());
}
