// The drag's force: height growth by the curve's keys, forward strength and reference pixels.
#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "game/match/DragShot.h"
#include "support/EngineFixture.h"

using engine::Vector2;
using engine::Vector3;

namespace netkick::testing {
namespace {

DragShot Shot() {
  DragShot d;
  d.tuning._initialHeight = 100;
  d.tuning._maximumHeight = 300;
  d.tuning._parablePoints = engine::Curve({{0, 0}, {0.5f, 1.0f}, {200, 2.0f}, {1000, 4.0f}});
  d.tuning.maxSwipeMagnitude = 800;
  d.tuning.maxShootForce = 240;
  d.ReadCurve();
  return d;
}

TEST(DragShotMath, HeightGrowsByTheRateOfEachKeyItHasPassed) {
  DragShot d = Shot();
  d.Begin(Vector2(0));
  EXPECT_FLOAT_EQ(d.valueOffsetTimer, 0.1f);  // the initial height over 1000
  struct Step {
    float timer, offset;
  } steps[] = {
      {0.2f, DragShot::SmoothStep(100, 300, 0.2f)},  // before key 1: its rate alone (the height was 0)
      {0.5f, 200},                                   // before key 1 and past its height: 1 + 2
      {1.1f, 300},                                   // past keys 1 and 2 by height: 2 + 4
      {1.5f, 300},                                   // at the top: the last rate alone
  };
  for (const Step& s : steps) {
    d.GrowHeight(0.1f);
    EXPECT_NEAR(d.valueOffsetTimer, s.timer, 1e-5f);
    EXPECT_NEAR(d.valueOffset, s.offset, 1e-3f);
    EXPECT_GE(d._targetMultiplier, 0);
    EXPECT_LE(d._targetMultiplier, 2);
  }
}

TEST(DragShotMath, ACurveWithTooFewKeysGrowsNothing) {
  engine::Console::ClearHistory();
  DragShot d = Shot();
  d.tuning._parablePoints = engine::Curve({{0, 0}, {1, 1}});
  d.ReadCurve();
  EXPECT_TRUE(engine::Console::HistoryContains("needs at least 4", engine::LogType::Warning));
  d.Begin(Vector2(0));
  for (int i = 0; i < 30; ++i) d.GrowHeight(1.0f / 60);
  EXPECT_FLOAT_EQ(d.valueOffset, DragShot::SmoothStep(100, 300, 0.1f));
}

TEST(DragShotMath, ForwardStrengthGrowsWithTheDragUpToItsFullLength) {
  DragShot d = Shot();
  d.Begin(Vector2(500, 400));
  d.valueOffset = 180;
  struct Case {
    Vector2 to;
    float forward;
  } cases[] = {
      {{500, 800}, 120},   // half the full length
      {{500, 1200}, 240},  // exactly the full length
      {{500, 2000}, 240},  // twice: no stronger
      {{500, 0}, 120},     // any direction pushes towards the opponent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to.y);
    Vector3 f = d.Compose(c.to, 0);
    EXPECT_FLOAT_EQ(f.z, c.forward);
    EXPECT_FLOAT_EQ(f.y, 180);
  }
}

TEST(DragShotMath, ReferencePixelsAndSmoothStep) {
  EXPECT_EQ(DragShot::ToReferencePixels(Vector2(270, 480), 960), Vector2(540, 960));
  EXPECT_EQ(DragShot::ToReferencePixels(Vector2(270, 480), 1920), Vector2(270, 480));
  EXPECT_EQ(DragShot::ToReferencePixels(Vector2(270, 480), 0), Vector2(270, 480));
  EXPECT_FLOAT_EQ(DragShot::SmoothStep(100, 300, -1), 100);
  EXPECT_FLOAT_EQ(DragShot::SmoothStep(100, 300, 0.5f), 200);
  EXPECT_FLOAT_EQ(DragShot::SmoothStep(100, 300, 2), 300);
}

}  // namespace
}  // namespace netkick::testing
