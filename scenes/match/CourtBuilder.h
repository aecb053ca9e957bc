#pragma once
// The court in the physics world: the sand tagged "Court" (the whole ground, so a ball that lands
// out also ends the rally), the lines of the court rectangle, the net whose contact ends the
// rally, and the net zone the arc tests, on its own layer that the ball passes through.
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace netkick::scenes {

struct CourtTuning;

struct CourtObjects {
  engine::SceneObject* ground = nullptr;
  engine::SceneObject* net = nullptr;  // at the net line, on the ground: the shots' net position
  std::vector<engine::SceneObject*> badzones;
};

// The court rectangle of the game data in use (the match rules' rectangle).
engine::Rect CourtRect();

CourtObjects BuildCourt(const CourtTuning& tuning);

}  // namespace netkick::scenes
