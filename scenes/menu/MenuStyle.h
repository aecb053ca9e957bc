#pragma once
// The looks of the title, the loading curtain and the main menu, read from
// assets/scenes/menu.json. A broken file is logged (file and field) and the built-in look is used.
#include <vector>

#include "engine/core/Math.h"
#include "scenes/match/presentation/UiKit.h"

namespace engine {
class DataReader;
}

namespace netkick::scenes {

struct MenuStyle {
  static constexpr const char* kFile = "scenes/menu.json";

  struct Title {
    engine::Color skyTop = engine::Color::FromHex(0xFF8C5A), skyBottom = engine::Color::FromHex(0xFFE3A8);
    engine::Color sand = engine::Color::FromHex(0xEFCB8A), sandShadow = engine::Color::FromHex(0xD9AE6A);
    engine::Color sun = engine::Color::FromHex(0xFFF4C7), sea = engine::Color::FromHex(0x2E8FB8);
    engine::Color titleColor = engine::Color::FromHex(0xFFFFFF), titleShadow = engine::Color::FromHex(0xB8482A);
    engine::Color tagline = engine::Color::FromHex(0x7A3E1C);
    float titleSize = 190, titleY = 430, buttonY = -520;
  } title;
  struct Curtain {
    engine::Color background = engine::Color::FromHex(0x0E2A4D), redStripe = engine::Color::FromHex(0xE63946);
    engine::Color yellowStripe = engine::Color::FromHex(0xFFC93C), logo = engine::Color::FromHex(0xFFFFFF);
    engine::Color net = engine::Color::FromHex(0xFFFFFF), loadingText = engine::Color::FromHex(0x9FC4E8);
    float netOpacity = 0.18f;
  } curtain;
  struct Menu {
    engine::Color card = engine::Color::FromHex(0x10294A, 0.8f), cardEdge = engine::Color::FromHex(0xFFC93C);
    engine::Color text = engine::Color::FromHex(0xFFFFFF), muted = engine::Color::FromHex(0xB9D2EE);
    engine::Color accent = engine::Color::FromHex(0xFFC93C), flagFrame = engine::Color::FromHex(0xFFFFFF);
    float opponentSize = 92, stageSize = 54, tournamentSize = 64;
  } menu;
  ui::ButtonStyle play{engine::Color::FromHex(0x2ECC71), engine::Color::FromHex(0x1E8449), 78, 40};
  ui::ButtonStyle start{engine::Color::FromHex(0xF2A516), engine::Color::FromHex(0xB8740E), 78, 40};
  // The hub's entries, the screens' back buttons, and what buys or picks (upgrades, steppers).
  ui::ButtonStyle hub{engine::Color::FromHex(0x2F80ED), engine::Color::FromHex(0x1C4F94), 36, 30};
  ui::ButtonStyle back{engine::Color::FromHex(0x5B6B82), engine::Color::FromHex(0x3A4656), 40, 30};
  ui::ButtonStyle buy{engine::Color::FromHex(0x2ECC71), engine::Color::FromHex(0x1E8449), 44, 30};
  // The screens opened from the hub: their backdrop, top to bottom.
  struct Screens {
    engine::Color top = engine::Color::FromHex(0x0E2A4D), bottom = engine::Color::FromHex(0x1F5C99);
    engine::Color panel = engine::Color::FromHex(0x10294A, 0.92f), panelEdge = engine::Color::FromHex(0x3C6EA8);
    engine::Color locked = engine::Color::FromHex(0x0A1426, 0.72f);
    float titleSize = 76, labelSize = 46;
  } screens;
  struct Scenery {
    engine::Color top, bottom, ground;
  };
  std::vector<Scenery> scenery;  // one per tournament

  // Throws engine::DataError naming the field.
  static MenuStyle Read(const engine::DataReader& data);
  // The shipped file, or the built-in look (with the reason in the log) when it is broken.
  static MenuStyle Load();
};

}  // namespace netkick::scenes
