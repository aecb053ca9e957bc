#pragma once
// The match ball: a small fast rigid body with continuous collision (it cannot pass through the
// net), its looks and kick sound, the flat shadow, the arc it draws for the user's shots and the
// two court markers it makes from their template.
class BallBehaviour;
class LaunchRendererArc;

namespace netkick::scenes {

struct CourtTuning;
struct CourtObjects;

struct BallObjects {
  BallBehaviour* ball = nullptr;
  LaunchRendererArc* arc = nullptr;
};

BallObjects BuildBall(const CourtTuning& tuning, const CourtObjects& court);

}  // namespace netkick::scenes
