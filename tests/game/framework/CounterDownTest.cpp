/*
 * Runs countdowns on a routine owner and checks the texts, fill values and end calls they produce.
 * Time moves only through Step, at 60 frames a second, so 30 frames are half a second. The number
 * shown is the duration less the seconds already begun, and most checks sit half a second away
 * from a change, where rounding cannot tip them. The fixture's fake text and its `ends` counter
 * record the results.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeText.h"
#include "engine/core/Console.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/utilities/CounterDown.h"
#include "RoutineOwnerTest.h"

using Tarnel::Utilities::CounterDown;
using namespace std::chrono_literals;

namespace {
class CounterDownTest : public RoutineOwnerTest {
 protected:
  void SetUp() override {
    RoutineOwnerTest::SetUp();
    text = engine::CreateObject("text")->AddComponent<FakeText>();
  }
  CounterDown::Action CountEnds() {
    // Captures the fixture, so the action may be called at any time until the case ends.
    return CounterDown::Action::FromCallable([this] { ++ends; });
  }
  FakeText* text = nullptr;
  int ends = 0;
};
}  // namespace

TEST_F(CounterDownTest, CountsDownShowsZeroForASecondThenEndsOnce) {
  CounterDown counter;
  counter.SetText(text).Start(owner, 3s, CountEnds(), CounterDown::Format::Seconds);
  EXPECT_EQ(text->GetText(), "3");
  // Started in the first second: whole seconds are counted from 0.
  Step(30);
  // At 0.5 s one second has begun, so 3 - 1 = 2. The later checks fall at 1.5 s, 2.5 s and 3.5 s:
  // the 0 appears once the third second begins, and the end comes after that second has passed.
  EXPECT_EQ(text->GetText(), "2");
  Step(60);
  EXPECT_EQ(text->GetText(), "1");
  Step(60);
  EXPECT_EQ(text->GetText(), "0");
  EXPECT_EQ(ends, 0);
  Step(60);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(text->GetText(), "0");
  EXPECT_TRUE(engine::Console::HistoryContains("Terminou uma contagem", engine::LogType::Warning));
  // Two more seconds show that the end action is not called again.
  Step(120);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(counter.IsRunning());
}

TEST_F(CounterDownTest, TimestampFormatAndFillFollowTheSecondsLeft) {
  CounterDown counter;
  std::vector<float> fills;
  counter.SetText(text)
      .SetFill(CounterDown::FillSetter::FromCallable([&](float f) { fills.push_back(f); }), 120)
      .Start(owner, 2min, CountEnds());
  EXPECT_EQ(text->GetText(), "00:02:00");
  EXPECT_FLOAT_EQ(fills.back(), 0);
  Step(1770);  // 29.5 s
  EXPECT_EQ(text->GetText(), "00:01:30");
  // 30 of the 120 seconds have begun, and 30 / 120 = 0.25.
  EXPECT_FLOAT_EQ(fills.back(), 0.25f);
}

TEST_F(CounterDownTest, ImageFillRunsFromEmptyToFull) {
  auto* image = engine::RectTransform::Create("timer")->Object().AddComponent<engine::Image>();
  CounterDown counter;
  counter.SetImage(image, 4).Start(owner, 4s, CountEnds());
  EXPECT_FLOAT_EQ(image->fillAmount(), 0);
  Step(90);  // 1.5 s: two seconds begun
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
  // 270 frames in all are 4.5 s, past the end, and the fill must stay at 1.
  Step(180);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
}

TEST_F(CounterDownTest, InactiveOwnerNeverCountsNorEnds) {
  // Switched off before Start, so not even the first text may be written.
  owner->gameObject().SetActive(false);
  CounterDown counter;
  counter.SetText(text).Start(owner, 1s, CountEnds());
  Step(180);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(text->shown.empty());
}

TEST_F(CounterDownTest, ThrowingDisplayIsLoggedAndTheCountGoesOn) {
  CounterDown counter;
  counter.updateListener += engine::Event<double>::Handler::FromCallable([](double) { throw std::runtime_error("boom"); });
  counter.Start(owner, 1s, CountEnds());
  Step(150);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(engine::Console::HistoryContains("Exceção ocorreu ao atualizar contador: boom", engine::LogType::Error));
}

TEST_F(CounterDownTest, StopUpdateAndDestructionEndTheRunningCount) {
  // Made on the heap so that it can be destroyed in the middle of a count.
  auto* counter = new CounterDown();
  counter->SetText(text).Start(owner, 5s, CountEnds(), CounterDown::Format::Seconds);
  Step(60);
  counter->UpdateData(owner, 4s, CountEnds());  // measured from the first start: 2 s begun
  Step(1);
  // 61 frames are just over one second, so 4 - 2 = 2. A count begun afresh at the update would
  // show 3.
  EXPECT_EQ(text->GetText(), "2");
  counter->StopCountdown(owner);
  Step(240);
  EXPECT_EQ(ends, 0);

  counter->Start(owner, 1s, CountEnds());
  delete counter;  // must not leave a routine writing into freed memory
  Step(180);
  EXPECT_EQ(ends, 0);
}
