#pragma once
// The match ball.
#include "engine/core/Component.h"
#include "game/match/MatchTypes.h"

class BallBehaviour : public engine::Component {
 public:
  // The side that struck the ball last.
  Character lastCharacterHit = Character::Player;
};
