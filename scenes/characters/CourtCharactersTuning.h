#pragma once
// The court characters' scene values, read from assets/scenes/characters.json: where each
// stands, the limits of its walks, the user's switches, the opponent's aim spots, the body and
// reach volumes and the range ring's colours. Structure is in the builders; numbers are here.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class DataReader;
}

namespace netkick::scenes {

struct CourtSpots {
  engine::Vector3 servePosition{0}, startPosition{0}, waitOpponentServePosition{0}, startRotation{0};
  engine::Vector3 ballPositionInRecevingSpecial{0};
  float maxMovementZ = 0;
};

struct PlayerTuning {
  std::string model = "Player";
  CourtSpots spots;
  bool controlBall = false, calculateStrikeBefore = false, moveToCenterOfCourt = false, swipeEnabledFromAttack = true;
  float reachRadius = 1;
  engine::Vector3 feetOffset{0};
  float ringInnerSize = 0.35f;
  engine::Color canAttack, outOfRange, closeRange, missed;
};

struct OpponentTuning {
  std::string character = "tiago";  // the opponent worn when the level flow names none
  CourtSpots spots;
  std::vector<engine::Vector2> aimSpots;  // four
  engine::Vector2 tutorialSpot{0.5f, 0.25f};
};

// The rally test scene's match: its length and the pause before it is played again.
struct RallyTestTuning {
  int pointsToWin = 5;
  float restartAfter = 6;
};

struct CourtCharactersTuning {
  static constexpr const char* kFile = "scenes/characters.json";
  int rangeLayer = 10;
  int bodyLayer = 11;
  float bodyRadius = 0.24f, bodyHeight = 1.7f;
  PlayerTuning player;
  OpponentTuning opponent;
  RallyTestTuning rallyTest;

  // Throws engine::DataError naming the field.
  static CourtCharactersTuning Read(const engine::DataReader& data);
  static CourtCharactersTuning Load();
};

}  // namespace netkick::scenes
