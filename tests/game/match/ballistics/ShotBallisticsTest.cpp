/*
 * Checks the shot formulas without an engine or a scene: each test fills a BallFlight, asks
 * ShotBallistics for a velocity, a time or a position, and flies the result forward with its own
 * free-fall formula to see where it ends. The console history is part of the results, because a
 * shot that has no arc falls back to a one-second lob and logs the reason. The history is shared,
 * so it is cleared before each test and again inside the loops that look for a message.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Console.h"
#include "game/match/ballistics/ShotBallistics.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kG = -9.81f;
// The origin is the corner at the smallest x and z, so x runs from -3.75 to 3.75 and z from -8 to
// 8, with the net of OpponentBall at z = 0.
const engine::Rect kCourt{-3.75f, -8.0f, 7.5f, 16.0f};

// A ball in flight after the opponent's shot. Tests set isPlayer where they need the user's shot,
// which takes other paths in the velocity and prediction code.
BallFlight OpponentBall() {
  BallFlight b;
  b.scaleY = 0.3f;
  b.netPosition = {0, 0, 0};
  b.netHeight = 2.0f;
  b.minMaxPredictionTime = {0.5f, 3.0f};
  return b;
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Where the ball's centre is after t seconds of free flight.
Vector3 Flown(Vector3 from, Vector3 v, float t) { return from + v * t + Vector3(0, 0.5f * kG * t * t, 0); }

class ShotBallisticsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Console::ClearHistory(); }
  bool Warned(const std::string& fragment) { return engine::Console::HistoryContains(fragment, engine::LogType::Warning); }
  BallFlight ball = OpponentBall();
};

}  // namespace

TEST_F(ShotBallisticsTest, BelowClearanceTheFlightLandsExactlyOnTheTarget) {
  struct Case {
    Vector3 from;
    Vector2 target;
    bool special;
    bool relative;
  } cases[] = {
      {{0, 1.0f, 5}, {0.5f, 0.2f}, false, false},   {{2, 0.6f, 7}, {0.1f, 0.05f}, false, false},
      {{-3, 1.5f, 3}, {0.9f, 0.35f}, false, false}, {{1, 1.2f, 6}, {0.3f, 0.1f}, true, false},
      {{1, 0.9f, 4}, {0.7f, 0.25f}, false, true},
  };
  for (const Case& c : cases) {
    ball.specialActive = c.special;
    Vector3 v = ShotBallistics::CalculateBallVelocity(ball, c.from, c.target, kG, kCourt, c.relative);
    // For the first row, x is -3.75 + 0.5 * 7.5 = 0 and z is -8 + 0.2 * 16 = -4.8, across the net
    // from the ball at z = 5. In the relative row x counts from the ball: 1 + (0.7 - 0.5) * 7.5 =
    // 2.5.
    Vector3 land = ShotBallistics::CourtPoint(kCourt, c.target, c.from.x, c.relative);
    // The flight ends when the centre is still a contact radius above the ground, so the drop is
    // the launch height less that radius.
    float t = ShotBallistics::FallTime(v.y, c.from.y - ball.scaleY / ShotBallistics::kContactRadiusDivisor, kG);
    ASSERT_GT(t, 0) << c.from.z;
    Vector3 end = Flown(c.from, v, t);
    EXPECT_NEAR(end.x, land.x, 1e-4f);
    EXPECT_NEAR(end.z, land.z, 1e-4f);
    EXPECT_NEAR(end.y, ball.scaleY / ShotBallistics::kContactRadiusDivisor, 1e-3f);  // contact height
    EXPECT_GT(v.y, 0);
  }
  EXPECT_FALSE(Warned("no arc"));
}

TEST_F(ShotBallisticsTest, SpecialShotFliesHigherFromTheSameSpot) {
  Vector3 from(0, 1.2f, 5);
  Vector3 normal = ShotBallistics::CalculateBallVelocity(ball, from, {0.5f, 0.2f}, kG, kCourt, false);
  // Nothing but this flag changes between the two calls, so a different vertical speed can come
  // only from it.
  ball.specialActive = true;
  Vector3 special = ShotBallistics::CalculateBallVelocity(ball, from, {0.5f, 0.2f}, kG, kCourt, false);
  EXPECT_NE(normal.y, special.y);
}

TEST_F(ShotBallisticsTest, AboveClearanceTheCentreReachesTheGroundOverTheTargetInOneSecond) {
  for (float height : {2.55f, 3.0f, 4.5f}) {  // clearance is 2.0 + 0.3 + 0.25
    Vector3 from(1, height, 6);
    Vector3 v = ShotBallistics::CalculateBallVelocity(ball, from, {0.25f, 0.1f}, kG, kCourt, false);
    // Solves 0 = height + v - 9.81 / 2 for a flight of one second: from a height of 3 the ball
    // leaves at 4.905 - 3 = 1.905 upwards. Unlike the shot from below the clearance, this one
    // ignores the contact radius.
    EXPECT_FLOAT_EQ(v.y, -kG / 2 - height);
    Vector3 end = Flown(from, v, 1.0f);
    Vector3 land = ShotBallistics::CourtPoint(kCourt, {0.25f, 0.1f}, 0, false);
    EXPECT_NEAR(end.x, land.x, 1e-5f);
    EXPECT_NEAR(end.y, 0, 1e-5f);
    EXPECT_NEAR(end.z, land.z, 1e-5f);
  }
}

TEST_F(ShotBallisticsTest, AfterAUsersShotTheVelocityIsZeroWhateverTheArguments) {
  ball.isPlayer = true;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The NaN start would spread through any arithmetic, so a zero result shows that the position
  // does not enter it.
  Vector3 froms[] = {{0, 1, -5}, {0, 4, -3}, {0, 1, 0.2f}, {nan, nan, nan}};
  for (Vector3 from : froms)
    for (bool relative : {false, true})
      EXPECT_EQ(ShotBallistics::CalculateBallVelocity(ball, from, {0.5f, 0.8f}, kG, kCourt, relative), Vector3(0, 0, 0));
  EXPECT_EQ(engine::Console::History().size(), 0u);
}

TEST_F(ShotBallisticsTest, RelativeAimTakesTheLateralTargetFromTheBall) {
  Vector3 from(2.5f, 1.0f, 5);
  // In relative aim 0.5 means straight ahead of the ball, so there is no sideways speed even at x
  // = 2.5. The absolute call below takes the same 0.5 as the court's centre line.
  Vector3 straight = ShotBallistics::CalculateBallVelocity(ball, from, {0.5f, 0.2f}, kG, kCourt, true);
  EXPECT_NEAR(straight.x, 0, 1e-6f);
  Vector3 absolute = ShotBallistics::CalculateBallVelocity(ball, from, {0.5f, 0.2f}, kG, kCourt, false);
  EXPECT_LT(absolute.x, 0);  // towards the court's centre line, left of the ball
  EXPECT_FLOAT_EQ(ShotBallistics::CourtPoint(kCourt, {0.75f, 0}, 2.5f, true).x, 2.5f + 1.875f);
}

TEST_F(ShotBallisticsTest, UnsolvableArcsFlyTheOneSecondLobAndSayWhy) {
  // In the first row the target lies at z = -8 + 0.8 * 16 = 4.8, just 1.2 from the ball at z = 6,
  // while the net is 6 away. In the second row target and net are both 5 away, and equality
  // already counts as the own half.
  struct Case {
    const char* why;
    Vector3 from;
    Vector2 target;
    float gravity;
    bool ownHalf;  // no net between the ball and the target: the lob is meant, not a fault
  } cases[] = {
      {"net farther than the target", {0, 1.0f, 6}, {0.5f, 0.8f}, kG, true},
      {"net as far as the target", {0, 0, 5}, {0.5f, 0.5f}, kG, true},
      {"gravity pointing up", {0, 1.0f, 5}, {0.5f, 0.2f}, 9.81f, false},
      {"no gravity", {0, 1.0f, 5}, {0.5f, 0.2f}, 0.0f, false},
  };
  for (const Case& c : cases) {
    // Without this a message from an earlier row could satisfy or spoil the checks of the next
    // one.
    engine::Console::ClearHistory();
    Vector3 v = ShotBallistics::CalculateBallVelocity(ball, c.from, c.target, c.gravity, kCourt, false);
    Vector3 land = ShotBallistics::CourtPoint(kCourt, c.target, c.from.x, false);
    EXPECT_TRUE(Finite(v)) << c.why;
    // Compared exactly, since the fallback must be the lob itself with the same gravity, even when
    // that is zero or points up.
    EXPECT_EQ(v, ShotBallistics::OneSecondLob(c.from, land, c.gravity)) << c.why;
    if (c.ownHalf) {
      EXPECT_FALSE(Warned("no arc")) << c.why;
      EXPECT_TRUE(engine::Console::HistoryContains("lands on its own half: no net to clear", engine::LogType::Log)) << c.why;
    } else {
      EXPECT_TRUE(Warned("Shot has no arc")) << c.why;
      EXPECT_TRUE(Warned(fmt::format("to target ({}, {}) with gravity {}", c.target.x, c.target.y, c.gravity))) << c.why;
    }
  }
}

TEST_F(ShotBallisticsTest, NetShotMeetsTheNetJustBeyondItsPlane) {
  for (Vector3 from : {Vector3(0, 1.0f, 4), Vector3(-2, 1.4f, 6), Vector3(1, 0.8f, -3)}) {
    engine::Console::ClearHistory();
    Vector3 v = ShotBallistics::CalculateBallVelocityHittingNet(ball, from, {0.3f, 0.5f}, kG, kCourt, false);
    EXPECT_TRUE(Warned("Ball hitting net"));
    EXPECT_FALSE(Warned("no arc"));
    // The ball meets the net at a fraction of its launch height, from.y / kContactRadiusDivisor,
    // so the drop is the rest of that height.
    float t = ShotBallistics::FallTime(v.y, from.y - from.y / ShotBallistics::kContactRadiusDivisor, kG);
    // The aim point is 0.1 past the net on the far side from the ball: -0.1 for a start at z = 4,
    // and +0.1 for one at z = -3.
    float beyond = from.z > 0 ? -0.1f : 0.1f;
    EXPECT_NEAR(from.z + v.z * t, beyond, 1e-4f);
    EXPECT_NEAR(from.x + v.x * t, ShotBallistics::CourtPoint(kCourt, {0.3f, 0.5f}, 0, false).x, 1e-4f);
  }
  // From 0.3 in front of the net there is no arc, but the velocity must still be finite. The last
  // pass of the loop saw no such warning, so the one checked below comes from this call.
  Vector3 close = ShotBallistics::CalculateBallVelocityHittingNet(ball, {0, 1, 0.3f}, {0.5f, 0.5f}, kG, kCourt, false);
  EXPECT_TRUE(Finite(close));
  EXPECT_TRUE(Warned("Net shot has no arc"));
}

TEST_F(ShotBallisticsTest, PredictionTimeStaysWithinItsBounds) {
  // A vertical speed of 20 takes about 4 s to come down and is cut to 3, while the fall from 0.2
  // at -4 is over almost at once and is raised to 0.5. The last row starts at rest below the
  // contact height, has no real flight time, and gets the lower bound.
  struct Case {
    float height, vy;
    Vector2 bounds;
    float expected;  // < 0: the raw flight time, which lies inside the bounds
  } cases[] = {
      {1.0f, 8.0f, {0.5f, 3.0f}, -1}, {1.0f, 20.0f, {0.5f, 3.0f}, 3.0f}, {0.2f, -4.0f, {0.5f, 3.0f}, 0.5f},
      {1.0f, 6.0f, {0, 0}, 0.0f},     {0.0f, 0.0f, {0.2f, 1.0f}, 0.2f},
  };
  for (const Case& c : cases) {
    ball.position = {0, c.height, 4};
    ball.minMaxPredictionTime = c.bounds;
    float t = ShotBallistics::CalculatePredictionTime(ball, 99, c.vy, kG);
    if (c.expected < 0) {
      EXPECT_NEAR(t, ShotBallistics::FallTime(c.vy, c.height - ball.scaleY / ShotBallistics::kContactRadiusDivisor, kG),
                  1e-5f);
      EXPECT_TRUE(t > c.bounds.x && t < c.bounds.y);
    } else {
      EXPECT_FLOAT_EQ(t, c.expected) << c.height << " " << c.vy;
    }
  }
  ball.minMaxPredictionTime = {0.5f, 3.0f};
  EXPECT_FLOAT_EQ(ShotBallistics::CalculatePredictionTime(ball, 99, 0, 0), 0.5f);  // 0 / 0 under no gravity
}

TEST_F(ShotBallisticsTest, PredictionTimeAfterAUsersShot) {
  ball.isPlayer = true;
  ball.position = {0, 1, -4};
  ball.isServing = true;
  // During the user's serve the lower bound is returned. Once the serve is over, the second
  // argument comes back as it is: 7 lies above the upper bound of 3, so it is not clamped.
  EXPECT_FLOAT_EQ(ShotBallistics::CalculatePredictionTime(ball, 7, 5, kG), 0.5f);
  ball.isServing = false;
  EXPECT_FLOAT_EQ(ShotBallistics::CalculatePredictionTime(ball, 7, 5, kG), 7);
  ball.canShoot = true;
  EXPECT_GT(ShotBallistics::CalculatePredictionTime(ball, 7, 5, kG), 0.5f);
}

TEST_F(ShotBallisticsTest, TimeToHeightIsTheLaterCrossingOfTheContactPoint) {
  ball.position = {1, 2, 3};
  ball.velocity = {2, 3, -1};
  // About 0.93 s: the contact point starts at 2 - 0.075 = 1.925 and has to come down to 0.5 with
  // an upward speed of 3.
  float t = ShotBallistics::GetTimeRemaningToHeight(ball, 0.5f, kG);
  EXPECT_GT(t, 0);
  float contact = ball.position.y + ball.velocity.y * t + 0.5f * kG * t * t - 0.25f * ball.scaleY;
  EXPECT_NEAR(contact, 0.5f, 1e-4f);
  EXPECT_LT(ball.velocity.y + kG * t, 0);  // on the way down
  EXPECT_FLOAT_EQ(ShotBallistics::TimeRemaningInAir(ball, kG), ShotBallistics::GetTimeRemaningToHeight(ball, 0, kG));
  Vector3 at = ShotBallistics::GetBallPositionInHeight(ball, 0.5f, kG);
  EXPECT_NEAR(at.x, 1 + 2 * t, 1e-5f);
  EXPECT_NEAR(at.z, 3 - t, 1e-5f);
}

TEST_F(ShotBallisticsTest, HeightNeverReachedGivesNotANumberButAPositionThatIsReal) {
  // With an upward speed of 1 the ball gains only about 0.05, so a height of 5 is out of reach.
  // The time is then NaN, and the position falls back to where the ball is now.
  ball.position = {1, 1, 3};
  ball.velocity = {2, 1, 0};
  EXPECT_TRUE(std::isnan(ShotBallistics::GetTimeRemaningToHeight(ball, 5, kG)));
  EXPECT_EQ(ShotBallistics::GetBallPositionInHeight(ball, 5, kG), ball.position);
}

TEST_F(ShotBallisticsTest, NormalisedTargetsMapOntoTheCourtUnclamped) {
  EXPECT_EQ(ShotBallistics::CourtPoint(kCourt, {0, 0}, 9, false), Vector3(-3.75f, 0, -8));
  EXPECT_EQ(ShotBallistics::CourtPoint(kCourt, {1, 1}, 9, false), Vector3(3.75f, 0, 8));
  EXPECT_EQ(ShotBallistics::CourtPoint(kCourt, {1.2f, -0.25f}, 0, false), Vector3(3.75f + 1.5f, 0, -12));
  // The band around the net includes both of its edges, 0.4 and 0.6.
  for (float y : {0.4f, 0.5f, 0.6f}) EXPECT_TRUE(ShotBallistics::IsNetShot({0.5f, y}));
  for (float y : {0.39f, 0.61f}) EXPECT_FALSE(ShotBallistics::IsNetShot({0.5f, y}));
}
