#pragma once
// The court's tuning, read from assets/scenes/court.json: the ground and its lines, the net and
// its zone, the ball and its looks, the drag shot, the arc, the markers, the stand-in user, the
// view and the court test's pause between points. Structure is in the builders; numbers are here.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/DataReader.h"
#include "game/match/DragShot.h"

namespace netkick::scenes {

struct CourtLook {
  engine::Vector2 groundSize{60, 80};
  engine::Color sand, line;
  float sandTiling = 2.5f, lineWidth = 0.07f;
};

struct NetTuning {
  float netHeight = 2.2f, width = 8.6f, thickness = 0.04f, postRadius = 0.055f;
  engine::Color mesh, band, post;
  // The arc's net zone: this much above the net and this thick.
  float badzoneMargin = 0.3f, badzoneThickness = 0.3f;
};

struct CourtLayers {
  int ball = 8, badzone = 9;
};

struct BallTuning {
  float scale = 0.45f, mass = 0.45f, bounciness = 0.5f, friction = 0.5f, drag = 0;
  engine::Vector3 playerServePosition{0, 0.5f, -6}, enemyServePosition{0, 0.5f, 6};
  engine::Vector2 minMaxPredictionTime{0, 0};
  float initialDelay = 0;
  engine::Color primary, secondary, playerShootColor, enemyShootColor, specialShootColor;
  engine::Color normalTrail, specialTrail;
  float trailTime = 0.3f, trailWidth = 0.14f, blobShadowOffset = 0.5f;
  std::string kickSound;
};

struct ArcTuning {
  int lineSegmentCount = 20, lineModifier = 0;
  float maxDistance = 1, width = 0.07f;
  engine::Color goodColor, endGoodColor, alertColor, endAlertColor, lateColor, endLateColor;
};

struct MarkerTuning {
  float blinkInterval = 4, innerSize = 0.55f, outerSize = 1.5f;
  engine::Color playerCanAttackColor, playerPointColor, playerCourtColor, enemyPointColor, neutralColor;
};

struct StandInTuning {
  engine::Vector3 position{0, 0, -6.45f}, feetOffset{0, 0.02f, 0.45f};
  float playerRange = 3, range = 3, accuracyOffset = 1, reactionOffset = 25;
  engine::Color skin, shirt, shorts;
  engine::Color canAttackColor, outOfRangeColor, missedColor, closeRangeColor;
};

struct ViewTuning {
  engine::Vector3 cameraPosition{0, 5, -15}, cameraLookAt{0, 0.5f, 1};
  float fieldOfView = 52;
  engine::Vector3 sunEuler{50, 35, 0};
  engine::Color sunColor;
  float sunIntensity = 1;
};

// A serve the court test's demonstration drags, in screen fractions (origin bottom-left).
struct DemoSwipe {
  engine::Vector2 from, to;
  float seconds = 0.3f;
};

struct CourtTuning {
  static constexpr const char* kFile = "scenes/court.json";

  // The ball's particle effects, as ParticleLook reads them: "confetti", "hitBurst", "shotTrail", "fireBall".
  static constexpr const char* kEffects[] = {"confetti", "hitBurst", "shotTrail", "fireBall"};

  CourtLook court;
  NetTuning net;
  CourtLayers layers;
  BallTuning ball;
  DragShotTuning drag;
  bool showLineWhileDragging = false;
  ArcTuning arc;
  MarkerTuning target;
  StandInTuning player;
  ViewTuning view;
  std::map<std::string, engine::DataReader> effects;
  engine::Color fillBarColor, fillBarBack;
  float pauseAfterPoint = 1.5f;
  float demoAfterIdle = 1;
  std::vector<DemoSwipe> demoShots;

  // Throws engine::DataError naming the field when a value is missing or out of range.
  static CourtTuning Read(const engine::DataReader& data);
  static CourtTuning Load();
};

}  // namespace netkick::scenes
