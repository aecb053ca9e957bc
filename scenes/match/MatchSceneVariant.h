#pragma once
// One court variant of the match scenes, read from assets/scenes/courts.json by its scene name:
// the playing surface, what surrounds the court (an open beach or stadium stands) and the light.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class DataReader;
}

namespace netkick::scenes {

enum class SurfaceTexture { Sand, Grass, Hard, Clay };

struct MatchSceneVariant {
  static constexpr const char* kFile = "scenes/courts.json";

  struct Lighting {
    engine::Color skyTop, skyHorizon, skyGround, ambientSky, ambientGround, fog, sun;
    float ambientIntensity = 1, fogStart = 45, fogEnd = 170, sunIntensity = 1, sunSize = 0.9985f;
    float sceneryDim = 1;  // how much of its colour distant scenery keeps (the sea at night)
    engine::Vector3 sunEuler{50, 35, 0};
    bool floodlights = false;
  };
  struct Surface {
    SurfaceTexture texture = SurfaceTexture::Sand;
    engine::Color color, line;
    float tiling = 2.5f;
  };
  struct Beach {
    engine::Color sea, foam, trunk, leaves;
    float seaDistance = 26;
    int palms = 10;
    std::vector<engine::Color> umbrellas;
  };
  struct Stands {
    engine::Color stand, standTop, banner;
    int rows = 7;
    float distance = 4.5f, crowdDensity = 0.7f;
    std::vector<engine::Color> crowd;
  };

  // The rally's coin pick-ups: their spots (world positions), the rally time between two, and
  // the radius the ball must pass within.
  struct Pickups {
    std::vector<engine::Vector3> spots;
    float spawnTime = 4, radius = 0.7f;
  };

  std::string name;
  Surface surface;
  Pickups pickups;
  Lighting lighting;
  bool stadium = false;  // stands around the court; otherwise the beach
  Beach beach;
  Stands stands;

  // Throws engine::DataError naming the field when the variant or a part it names is missing.
  static MatchSceneVariant Read(const engine::DataReader& data, const std::string& sceneName);
  static MatchSceneVariant Load(const std::string& sceneName);
};

}  // namespace netkick::scenes
