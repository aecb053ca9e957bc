/*
 * Reads the physics world's gravity afresh on each call and passes it to ShotBallistics, so a
 * gravity change counts from the next query. Results come back unchanged, including a time that is
 * not a number.
 */
#include "game/match/ballistics/WorldBallistics.h"

#include "engine/physics/Physics.h"
#include "game/match/ballistics/ShotBallistics.h"

float WorldBallistics::Gravity() { return engine::Physics::gravity().y; }

float WorldBallistics::GetTimeRemaningToHeight(const BallFlight& ball, float height) {
  return ShotBallistics::GetTimeRemaningToHeight(ball, height, Gravity());
}

float WorldBallistics::TimeRemaningInAir(const BallFlight& ball) { return ShotBallistics::TimeRemaningInAir(ball, Gravity()); }

engine::Vector3 WorldBallistics::GetBallPositionInHeight(const BallFlight& ball, float height) {
  return ShotBallistics::GetBallPositionInHeight(ball, height, Gravity());
}
