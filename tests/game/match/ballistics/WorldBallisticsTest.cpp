/*
 * Checks that the WorldBallistics queries give the same results as ShotBallistics does when it is
 * handed the physics world's gravity.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "game/match/ballistics/ShotBallistics.h"
#include "game/match/ballistics/WorldBallistics.h"
#include "support/EngineFixture.h"

using WorldBallisticsTest = netkick::testing::EngineTest;

TEST_F(WorldBallisticsTest, FlightQueriesUseTheWorldsGravity) {
  // Well away from -9.81, so a built-in constant would not match.
  engine::Physics::SetGravity({0, -20, 0});
  BallFlight ball;
  ball.position = {0, 3, 2};
  ball.velocity = {1, 4, 0};
  EXPECT_FLOAT_EQ(WorldBallistics::Gravity(), -20);
  EXPECT_FLOAT_EQ(WorldBallistics::TimeRemaningInAir(ball), ShotBallistics::TimeRemaningInAir(ball, -20));
  EXPECT_EQ(WorldBallistics::GetBallPositionInHeight(ball, 1), ShotBallistics::GetBallPositionInHeight(ball, 1, -20));
}
