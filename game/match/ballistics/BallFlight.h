#pragma once
// What the flight computations read of the match ball: a snapshot the ball fills in before it
// asks, so the computations stay pure and can be tried on any made-up ball.
#include "engine/core/Math.h"

struct BallFlight {
  engine::Vector3 position{0, 0, 0};
  engine::Vector3 velocity{0, 0, 0};  // the rigid body's current velocity
  float scaleY = 1;                   // world scale along y
  engine::Vector3 netPosition{0, 0, 0};
  float netHeight = 0;                // top of the net the shots must clear
  bool isPlayer = false;              // the last shot was the user's
  bool isServing = false;
  bool canShoot = false;
  engine::Vector2 minMaxPredictionTime{0, 0};
  engine::Vector3 targetPosition{0, 0, 0};
  bool specialActive = false;         // the special shot is on
};
