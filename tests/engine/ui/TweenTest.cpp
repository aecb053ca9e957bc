/*
 * Runs tweens on a stepped engine clock and checks the values they hand out, the callbacks they
 * raise and what is left active afterwards. Tweens advance as Step(n) runs, where 60 steps make
 * one second, so a 0.25 s tween takes 15. The callbacks write into locals of the test by
 * reference, and the tests read these back between steps.
 */
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Tween.h"
#include "engine/ui/TweenSystem.h"

using namespace engine;

namespace netkick::testing {
namespace {

class TweenTest : public UITest {};

TEST_F(TweenTest, EveryEaseStartsAtZeroEndsAtOneAndParsesByName) {
  // Casting 0 to Count - 1 covers every ease only while the enumerators run without gaps and Count
  // stays last.
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_NEAR(EaseValue(e, 0), 0, 1e-5f) << EaseName(e);
    EXPECT_NEAR(EaseValue(e, 1), 1, 1e-5f) << EaseName(e);
    EXPECT_NEAR(EaseValue(e, 0.001f), 0, 0.05f) << EaseName(e);  // continuous at the ends
    EXPECT_NEAR(EaseValue(e, 0.999f), 1, 0.05f) << EaseName(e);
    Ease parsed;
    ASSERT_TRUE(EaseFromName(EaseName(e), parsed));
    EXPECT_EQ(parsed, e);
  }
  Ease e;
  EXPECT_TRUE(EaseFromName("easeOutQuart", e));
  EXPECT_EQ(e, Ease::OutQuart);
  EXPECT_FALSE(EaseFromName("wobble", e));
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);  // overshoots
  EXPECT_NEAR(EaseValue(Ease::InOutCubic, 0.5f), 0.5f, 1e-5f);
}

TEST_F(TweenTest, CompletesOnceAtTheEndValueAfterItsDelay) {
  Canvas* canvas = MakeCanvas();
  auto* box = MakeRect("Box", &canvas->rectTransform(), {0, 0}, {100, 100});
  int completes = 0, starts = 0;
  Tween::AnchorMove(box, {200, 0}, 0.5f)
      .SetDelay(0.25f)
      .SetEase(Ease::Linear)
      .OnStart([&] { ++starts; })
      .OnComplete([&] { ++completes; });
  Step(15);  // 0.25 s: still waiting
  EXPECT_EQ(box->anchoredPosition().x, 0);
  // The wait used 15 steps, and 15 of the 30 steps of movement give 200 * 0.5 = 100. One step
  // moves about 6.7 units, so the margin of 1 also catches a tween that is a frame early or late.
  Step(15);  // halfway
  EXPECT_NEAR(box->anchoredPosition().x, 100, 1.0f);
  Step(60);
  EXPECT_EQ(box->anchoredPosition().x, 200);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(TweenSystem::Get()->activeCount(), 0u);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheTimeScaleIsZero) {
  float game = 0, real = 0;
  Tween::Value(0, 1, 0.5f, [&](float v) { game = v; }).SetEase(Ease::Linear);
  Tween::Value(0, 1, 0.5f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUnscaled();
  // With the scale at 0 the first tween stands still at its start value, and it ends only once the
  // scale is back at 1.
  Time::SetTimeScale(0);
  Step(60);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  Time::SetTimeScale(1);
  Step(60);
  EXPECT_EQ(game, 1);
}

TEST_F(TweenTest, YoyoLoopsReturnAndCountEachLoop) {
  float v = -1;
  int steps = 0, completes = 0;
  Tween::Value(0, 10, 0.25f, [&](float x) { v = x; })
      .SetEase(Ease::Linear)
      .SetLoops(4, LoopType::Yoyo)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completes; });
  // One loop is 15 steps, so 23 steps are 8 into the second: about 10 * (1 - 8 / 15) = 4.7 on the
  // way down.
  Step(23);  // inside the second loop, coming back
  EXPECT_LT(v, 10);
  EXPECT_GT(v, 0);
  Step(60);
  EXPECT_EQ(v, 0);  // four loops of a yoyo end where they began
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ADestroyedTargetIsNeverCalledBack) {
  Canvas* canvas = MakeCanvas();
  auto* box = MakeRect("Box", &canvas->rectTransform(), {0, 0}, {100, 100});
  int completes = 0, updates = 0;
  Tween::Scale(&box->transform(), Vector3(2), 0.5f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  Tween::Delay(0.5f, [&] { ++completes; }).SetTarget(box);
  Step(10);
  EXPECT_GT(updates, 0);
  Destroy(&box->Object());
  Step();  // destruction lands at the end of this frame
  // Read after that last frame, in which the tween may still have run an update.
  int before = updates;
  Step(60);
  EXPECT_EQ(updates, before);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(TweenSystem::Get()->activeCount(), 0u);
}

TEST_F(TweenTest, SequencesRunInOrderAndKillCanComplete) {
  std::vector<std::string> log;
  float a = 0, b = 0;
  Sequence s = Sequence::Create();
  s.Append(Tween::Value(0, 1, 0.25f, [&](float v) { a = v; }).OnComplete([&] { log.push_back("a"); }))
      .AppendCallback([&] { log.push_back("mid"); })
      .AppendInterval(0.25f)
      .Append(Tween::Value(0, 1, 0.25f, [&](float v) { b = v; }).OnComplete([&] { log.push_back("b"); }));
  s.OnComplete([&] { log.push_back("done"); });
  // The parts take 15 steps each: a, the gap, then b. Step 20 falls in the gap, and 60 steps are
  // past the end at 45.
  Step(20);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  Step(40);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "mid", "b", "done"}));

  int completes = 0;
  float c = 0;
  Tween t = Tween::Value(0, 5, 10, [&](float v) { c = v; }).OnComplete([&] { ++completes; });
  Step(2);
  // Two steps into 10 s, Kill(true) jumps to the end value 5 and raises OnComplete; the plain
  // Kill() below raises nothing, so the count stays 1.
  t.Kill(true);
  EXPECT_EQ(c, 5);
  EXPECT_EQ(completes, 1);
  Tween::Value(0, 5, 10, [&](float v) { c = v; }).OnComplete([&] { ++completes; }).Kill();
  Step(2);
  EXPECT_EQ(completes, 1);
}

}  // namespace
}  // namespace netkick::testing
