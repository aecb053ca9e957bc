#pragma once
// One strike a character can perform: its kind, the trap played before it, and the heights, lead
// times and ball offsets that time it against the falling ball.
#include "engine/core/Math.h"
#include "game/match/MatchTypes.h"

namespace engine {
class DataReader;
}

struct StrikesConfig {
  Attacks attack = Attacks::Header;
  Controlls control = Controlls::HighControl;
  float minBallHeight = 0;
  float ballVelocity = 0;          // gravity modifier handed to the court while the shot flies
  float timeBallFallInAttack = 0;  // lead time of the strike, and length of the glide into it
  float timeToControlBall = 0.15f; // lead time of the trap, and length of the glide onto the body
  engine::Vector3 ballPositionInControl{0, 0, 0};
  engine::Vector3 ballPositionInAttack{0, 0, 0};

  // The same strike for a character facing the other way: the court offsets are in world axes,
  // so a strike authored for the near side is turned half a circle for the far side.
  StrikesConfig TurnedAround() const;

  // Reads one strike; throws engine::DataError naming the field.
  static StrikesConfig FromReader(const engine::DataReader& reader);
};

const char* AttackName(Attacks attack);
const char* ControlName(Controlls control);
