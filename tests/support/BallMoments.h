#pragma once
// Moments of a rally reached the way a match reaches them, for tests that go on from there.
#include "engine/core/Math.h"
#include "game/match/BallBehaviour.h"

namespace netkick::testing {

// The user's first release at a serve: a serve is always close enough to shoot, and the ball
// keeps that verdict until a later release finds it out of range. The ball waits for a fresh
// serve afterwards, so a test can launch the shot it wants with ShootWithTarget.
inline void ReleaseOnceAtTheServe(BallBehaviour* ball) {
  ball->OpenPlay();
  ball->PutInPlayerServePosition();
  ball->StartPress(engine::Vector2(540, 400));
  ball->ReleasePress();
  ball->PutInPlayerServePosition();
}

}  // namespace netkick::testing
