/*
 * Holds the scene's settings as plain values grouped by what they tune. Most defaults are zeros
 * that only give the fields a known value: a usable config comes from Read, which checks the data
 * as it fills them.
 */
#pragma once
// Tuning of the Showcase scene, read from assets/scenes/showcase.json.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderSettings.h"

namespace engine {
// Declared only, since Read takes it by reference; code that calls Read includes the reader's own
// header.
class DataReader;
}

namespace netkick::scenes {

// The sign of position.z also decides which way the built figure faces: below zero looks along +z,
// otherwise along -z.
struct FigureLook {
  std::string name;
  engine::Vector3 position;
  engine::Color skin, hair, shirt, shorts;
};

struct ShowcaseConfig {
  // Court and ground
  float courtWidth = 0, courtLength = 0, lineWidth = 0;
  engine::Color sand, line;
  engine::Vector2 groundSize{0};
  float sandTiling = 1;
  float shoreZ = 0;
  engine::Color sea, foam;
  // Net
  float netTop = 0, netDepth = 0, netWidth = 0, postRadius = 0;
  engine::Color netMesh, netBand, post;
  // Ball and its effects
  float ballRadius = 0;
  engine::Color ballPrimary, ballSecondary;
  engine::Color trail, specialTrail, hitBurst;
  float trailTime = 0, trailWidth = 0;
  std::vector<engine::Color> confetti;
  // Rally
  float flightTime = 0, contactHeight = 0, pauseAfterPoint = 0, moveSpeed = 0;
  int rallyLength = 0, specialEvery = 0;
  std::vector<float> aimX;
  engine::Color arcStart, arcEnd, markerPlayer, markerOpponent;
  float arcWidth = 0;
  // A fixed pair; Read refuses data with any other number of figures.
  FigureLook figures[2];
  // Cameras
  engine::Vector3 cameraOffset{0}, aimOffset{0};
  float cameraFov = 60, framing = 0.8f, cameraDamping = 0;
  engine::Vector3 introPosition{0}, introLookAt{0};
  float introFov = 40, introSeconds = 0, blendSeconds = 0;
  // Light and sky
  engine::Vector3 sunEuler{0};
  engine::Color sunColor;
  float sunIntensity = 1, shadowStrength = 0.6f;
  engine::Environment environment;
  // Surroundings
  struct Umbrella {
    engine::Vector2 position;
    engine::Color color;
  };
  // Filled by position in braces in Read, so the order of the fields matters here and in its
  // neighbours.
  struct Palm {
    engine::Vector2 position;
    float height;
  };
  struct Hill {
    engine::Vector2 position;
    engine::Vector3 size;
  };
  std::vector<engine::Color> boards;
  float boardOffset = 0, boardHeight = 0, boardLength = 0, boardReach = 0;
  std::vector<Umbrella> umbrellas;
  std::vector<Palm> palms;
  std::vector<Hill> hills;
  engine::Color palmTrunk, palmLeaves, hillColor, antenna;

  // Throws engine::DataError naming the file and the field.
  static ShowcaseConfig Read(const engine::DataReader& data);
  // Read does not open this file itself; the caller makes the reader and passes it in.
  static constexpr const char* kFile = "scenes/showcase.json";
};

}  // namespace netkick::scenes
