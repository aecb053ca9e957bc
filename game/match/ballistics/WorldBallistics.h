#pragma once
// The ball's flight queries against the physics world's gravity: what the match ball and the
// characters ask while the ball flies.
#include "engine/core/Math.h"
#include "game/match/ballistics/BallFlight.h"

class WorldBallistics {
 public:
  // The vertical component of the world's gravity (negative is down).
  static float Gravity();
  static float GetTimeRemaningToHeight(const BallFlight& ball, float height);
  static float TimeRemaningInAir(const BallFlight& ball);
  static engine::Vector3 GetBallPositionInHeight(const BallFlight& ball, float height);
};
