#pragma once
// The numbers and colours of the match presentation (assets/scenes/presentation.json): camera
// poses, blend and delay times, the crowd's stands and the screens' palette. A malformed file
// is logged and the built-in values are used.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace netkick::scenes {

struct CameraPose {
  engine::Vector3 position{0, 5, -10};
  engine::Vector3 lookAt{0, 0, 0};
  float fieldOfView = 50;
};

struct PresentationTuning {
  CameraPose intro{{0.4f, 1.55f, 3.3f}, {0, 1.35f, 6.5f}, 38};
  // The midway crane: the camera sits at `offset` from a rig at `position` that the intro
  // animation swings round; it looks at `lookAt`.
  CameraPose midway{{0, 0, 0}, {0, 1, 0}, 50};
  engine::Vector3 midwayOffset{0, 7.5f, -13};
  CameraPose gameplay{{0, 8.8f, -15.5f}, {0, 0.4f, 1.2f}, 54};
  float gameplayMinFov = 40, gameplayMaxFov = 64, gameplayAimDamping = 0.5f, courtRadius = 6;
  CameraPose endgame{{1.4f, 1.9f, -3.3f}, {0, 1.15f, -6.3f}, 44};
  engine::Vector3 playerSpot{0, 0, -6}, enemySpot{0, 0, 6};
  float enemyIntroTime = 0.75f, gameplayBlend = 2, endgameBlend = 2;
  float introFreezeTime = 0.4f, introFlightTime = 1.6f;
  float endGameDelay = 1.5f;

  // The stands: rows of seats on both sides and behind the far baseline.
  int crowdRows = 4, crowdPerRow = 16;
  float standDistance = 6.2f, standLength = 18, rowDepth = 0.9f, rowRise = 0.55f;
  std::vector<engine::Color> shirts{engine::Color::FromHex(0xE74C3C), engine::Color::FromHex(0xF1C40F),
                                    engine::Color::FromHex(0x3498DB), engine::Color::FromHex(0x2ECC71),
                                    engine::Color::FromHex(0xFFFFFF), engine::Color::FromHex(0x9B59B6),
                                    engine::Color::FromHex(0xE67E22)};
  std::vector<engine::Color> skins{engine::Color::FromHex(0xF2C9A0), engine::Color::FromHex(0xD9A066),
                                   engine::Color::FromHex(0xA86B3C), engine::Color::FromHex(0x6B4226)};
  engine::Color standColor = engine::Color::FromHex(0x2C3E50), seatColor = engine::Color::FromHex(0x1F6F8B);

  // Palette.
  engine::Color ink = engine::Color::FromHex(0x0E2340);        // panels
  engine::Color inkEdge = engine::Color::FromHex(0x25507F);
  engine::Color text = engine::Color::FromHex(0xFFFFFF);
  engine::Color muted = engine::Color::FromHex(0xA9C1E0);
  engine::Color gold = engine::Color::FromHex(0xFFC83D);
  engine::Color player = engine::Color::FromHex(0x2E86DE);     // the user's side
  engine::Color opponent = engine::Color::FromHex(0xE8505B);   // the opponent's side
  engine::Color go = engine::Color::FromHex(0x2ECC71), goBase = engine::Color::FromHex(0x1E8449);
  engine::Color warm = engine::Color::FromHex(0xFF8A3D), warmBase = engine::Color::FromHex(0xB3541E);
  engine::Color calm = engine::Color::FromHex(0x7F8C9D), calmBase = engine::Color::FromHex(0x4D5866);
  engine::Color curtain = engine::Color::FromHex(0x0F4C81), curtainFold = engine::Color::FromHex(0x0A3560);
  engine::Color versusTop = engine::Color::FromHex(0x1B2A6B), versusBottom = engine::Color::FromHex(0xE8505B);
  std::vector<engine::Color> feedback{engine::Color::FromHex(0x7EE081), engine::Color::FromHex(0x5BC0EB),
                                      engine::Color::FromHex(0xFDE74C), engine::Color::FromHex(0xFF5E5B)};

  static constexpr const char* kFile = "scenes/presentation.json";
  static PresentationTuning Load(const std::string& relativePath = kFile);
  // As Load, but a broken file throws its DataError (the start-up check).
  static PresentationTuning LoadStrict(const std::string& relativePath = kFile);
};

}  // namespace netkick::scenes
