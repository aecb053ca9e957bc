/*
 * Exercises list, text, vector and maths helpers by direct calls, and animation helpers as
 * routines started on an owner. Routine cases advance at 60 frames a second, look once near the
 * middle of the run and again after its end, where the exact goal is expected. Random helpers draw
 * from the engine's shared generator, so cases that need a repeatable result seed it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "FakeText.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/framework/utilities/ExtensionMethods.h"
#include "RoutineOwnerTest.h"

using Tarnel::Utilities::ExtensionMethods;

namespace {
using ExtensionRoutinesTest = RoutineOwnerTest;
}  // namespace

TEST(ExtensionMethodsTest, ShuffleLeavesShortListsAloneAndPermutesLongOnesReproducibly) {
  std::vector<int> empty, one{7};
  ExtensionMethods::Shuffle(empty);
  ExtensionMethods::Shuffle(one);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(one, std::vector<int>{7});

  // Seeds the shared generator and shuffles 0 to 19, so the same seed must give the same order.
  auto shuffled = [](uint64_t seed) {
    engine::Random::InitState(seed);
    std::vector<int> v(20);
    std::iota(v.begin(), v.end(), 0);
    ExtensionMethods::Shuffle(v);
    return v;
  };
  std::vector<int> a = shuffled(99), b = shuffled(99), sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(a, b);
  // Compared with the sorted copy, which is the starting order: a shuffle that moved nothing would
  // pass the equality above but fail here.
  EXPECT_NE(a, sorted);
  // Sorting must give back 0 to 19, so no element was lost or doubled.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[i], i);
}

TEST(ExtensionMethodsTest, PicksFromEmptyListsGiveNothing) {
  std::vector<std::string> none, some{"a", "b", "c"};
  EXPECT_EQ(ExtensionMethods::GetRandom(none), nullptr);
  EXPECT_EQ(ExtensionMethods::GetLast(none), nullptr);
  EXPECT_EQ(*ExtensionMethods::GetLast(some), "c");
  std::vector<int> seen(3, 0);
  // GetRandom returns a pointer into the list, so taking away data() gives the index picked.
  for (int i = 0; i < 300; ++i) ++seen[ExtensionMethods::GetRandom(some) - some.data()];
  // 300 picks over three entries average 100 each; 50 is far enough below that chance alone will
  // hardly reach it.
  for (int n : seen) EXPECT_GT(n, 50);
}

// Only the space counts as blank: a tab is a character here.
TEST(ExtensionMethodsTest, HasCharacterNeedsSomethingBesidesSpaces) {
  struct Case {
    const char* text;
    bool expected;
  } cases[] = {{"", false}, {"   ", false}, {" a", true}, {"\t", true}, {"x  ", true}};
  for (const Case& c : cases) EXPECT_EQ(ExtensionMethods::HasCharacter(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ExtensionMethodsTest, QuadraticFormulaGivesBothRootsOrNotANumber) {
  engine::Vector2 r = ExtensionMethods::QuadraticFormula({1, -3, 2});  // (t - 1)(t - 2)
  // The root with the plus sign comes first: (3 + 1) / 2 = 2, then (3 - 1) / 2 = 1.
  EXPECT_FLOAT_EQ(r.x, 2);
  EXPECT_FLOAT_EQ(r.y, 1);
  // The discriminant is 0 - 4 = -4, so there is no real root and both parts must be NaN.
  engine::Vector2 none = ExtensionMethods::QuadraticFormula({1, 0, 1});
  EXPECT_TRUE(std::isnan(none.x) && std::isnan(none.y));
}

TEST(ExtensionMethodsTest, PlaneHelpersDropTheHeight) {
  // The offsets are 3 and 4 on the plane, giving 5; the height difference of 7 plays no part.
  EXPECT_FLOAT_EQ(ExtensionMethods::DistanceOnPlane({0, 5, 0}, {3, -2, 4}), 5);
  EXPECT_EQ(ExtensionMethods::ToVector2XZ({1, 2, 3}), engine::Vector2(1, 3));
  EXPECT_EQ(ExtensionMethods::FromPlaneToVector3({1, 3}), engine::Vector3(1, 0, 3));
  // Each axis has its own limits: -5 rises to 0, 0.5 stays and 9 falls to 2.
  EXPECT_EQ(ExtensionMethods::Clamp({-5, 0.5f, 9}, {0, 0, 0}, {1, 1, 2}), engine::Vector3(0, 0.5f, 2));
  engine::Random::InitState(3);
  for (int i = 0; i < 50; ++i) {
    engine::Vector3 v = ExtensionMethods::RandomVector3({-1, 2, 5}, {1, 3, 5});
    // The z limits are equal, so z must be exactly 5, while x and y may fall anywhere in their
    // ranges.
    EXPECT_TRUE(v.x >= -1 && v.x <= 1 && v.y >= 2 && v.y <= 3 && v.z == 5);
  }
}

TEST_F(ExtensionRoutinesTest, AnimatedValueCountsUpAndEndsOnTheExactValue) {
  auto* text = engine::CreateObject("text")->AddComponent<FakeText>();
  owner->StartRoutine(ExtensionMethods::AnimateValueChange(text, 100, 200, 0.5f));
  // No Step has run yet: starting the routine already shows the first value.
  EXPECT_EQ(text->GetText(), "100");
  Step(15);
  // 15 frames are 0.25 s, half the duration, so about 150 is due.
  int halfway = std::stoi(text->GetText());
  EXPECT_GT(halfway, 140);
  EXPECT_LT(halfway, 160);
  Step(30);
  EXPECT_EQ(text->GetText(), "200");
  // The shown values may repeat but never go back.
  for (size_t i = 1; i < text->shown.size(); ++i) EXPECT_LE(std::stoi(text->shown[i - 1]), std::stoi(text->shown[i]));
}

TEST_F(ExtensionRoutinesTest, AnimatedValueOfNoDurationShowsOnlyRealNumbers) {
  auto* text = engine::CreateObject("text")->AddComponent<FakeText>();
  // With no duration, elapsed time over duration is 0 / 0, which is NaN. The end value must be
  // shown without that division reaching the text, and the start value 5 must not appear either.
  owner->StartRoutine(ExtensionMethods::AnimateValueChange(text, 5, 9, 0));
  Step(3);
  // Without this the loop below would pass on a display that was never written.
  ASSERT_FALSE(text->shown.empty());
  for (const std::string& s : text->shown) EXPECT_TRUE(s == "9") << s;
}

TEST_F(ExtensionRoutinesTest, SmoothMovementAndRotationEndExactlyOnTheGoal) {
  engine::SceneObject* mover = engine::CreateObject("mover");
  engine::Quaternion goal = engine::EulerDegrees(0, 170, 0);
  owner->StartRoutine(ExtensionMethods::SmoothMovement(mover->transform(), {4, 0, -2}, 0.5f));
  owner->StartRoutine(ExtensionMethods::SmoothRotation(mover->transform(), goal, 0.5f));
  Step(15);
  engine::Vector3 mid = mover->transform().position();
  EXPECT_GT(mid.x, 1.0f);
  EXPECT_LT(mid.x, 3.0f);
  Step(20);
  // Compared exactly, so the routine has to finish on the goal itself and not on the last blended
  // position.
  EXPECT_EQ(mover->transform().position(), engine::Vector3(4, 0, -2));
  EXPECT_NEAR(engine::AngleDegrees(mover->transform().rotation(), goal), 0, 1e-3);
}

TEST_F(ExtensionRoutinesTest, MovingAnObjectThatIsDestroyedStopsQuietly) {
  engine::SceneObject* mover = engine::CreateObject("mover");
  owner->StartRoutine(ExtensionMethods::SmoothMovement(mover->transform(), {4, 0, 0}, 1));
  // Destroyed with the movement still to run, so the routine must notice that its target is gone
  // and end by itself.
  engine::Destroy(mover);
  Step(90);
  // Counts the routines of the whole engine, so nothing else may be running in this case.
  EXPECT_EQ(engine::Engine::Current().routines().Count(), 0u);
}

TEST_F(ExtensionRoutinesTest, TimeScaleBlendRunsOnRealTimeFromAPause) {
  // Game time stands still at scale 0; a blend measured by it would never leave 0.
  engine::Time::SetTimeScale(0);
  owner->StartRoutine(ExtensionMethods::LerpTimeScale(1, 0.5f));
  Step(15);
  EXPECT_GT(engine::Time::timeScale(), 0.3f);
  EXPECT_LT(engine::Time::timeScale(), 0.7f);
  Step(20);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ExtensionRoutinesTest, ClearDestroysEveryChild) {
  engine::SceneObject* parent = engine::CreateObject("parent");
  for (int i = 0; i < 3; ++i) engine::CreateObject("child", &parent->transform());
  ExtensionMethods::Clear(parent->transform());
  // The children are gone only after a frame has passed.
  Step();
  EXPECT_EQ(parent->transform().ChildCount(), 0u);
}
