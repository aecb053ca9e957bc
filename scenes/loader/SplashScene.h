#pragma once
// The boot scene: the studio's logo on a curtain while the title loads beneath it. Its timings and
// colours are read from assets/scenes/splash.json.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {
class DataReader;
}

namespace netkick::scenes {

struct SplashConfig {
  static constexpr const char* kFile = "scenes/splash.json";
  struct Logo {
    std::string name;
    float fadeDuration = 1, duration = 2;
  };
  std::vector<Logo> logos;
  float secondsToLoad = 0, fadeDuration = 1, spinnerTurnsPerSecond = 1;
  int startingSceneIndex = 1;
  std::string startingSceneName = "Loader";
  engine::Color background = engine::Color::FromHex(0x0E2A4D), sun = engine::Color::FromHex(0xFFC93C);
  engine::Color sea = engine::Color::FromHex(0x2E8FB8), sand = engine::Color::FromHex(0xEFCB8A);
  engine::Color ball = engine::Color::FromHex(0xFFFFFF), text = engine::Color::FromHex(0xFFFFFF);
  engine::Color muted = engine::Color::FromHex(0x9FC4E8);

  // Throws engine::DataError naming the field.
  static SplashConfig Read(const engine::DataReader& data);
  // The shipped file, or a logo-less splash (with the reason in the log) when it is broken.
  static SplashConfig Load();
};

// The name the game's first scene is registered under, build index 0.
inline constexpr const char* kBootScene = "Splash";

void BuildSplashScene(engine::Scene& scene);

}  // namespace netkick::scenes
