/*
 * Converts court variants to and from scene names, using the enum value as the index into one name
 * table.
 */
#include "game/progression/Scenes.h"

namespace {
// The order must follow the enumerators, since value 6 reads the seventh entry, "NewMatchScene". A
// new variant needs its entry here and a larger kScenesCount.
constexpr const char* kNames[kScenesCount] = {
    "Normal",           "Stadium",           "StadiumGrass",      "StadiumTennis",
    "StadiumTennisSand", "StadiumTennisSandNEW", "NewMatchScene",  "NewMatchSceneNight",
    "StadiumGrassNight", "StadiumTennisNight",   "StadiumTennisSandNEW_Night", "StadiumTennisSandNight",
};
}

std::string SceneName(Scenes scene) {
  const int i = static_cast<int>(scene);
  return i >= 0 && i < kScenesCount ? kNames[i] : "";
}

std::optional<Scenes> ParseScenes(const std::string& name) {
  for (int i = 0; i < kScenesCount; ++i)
    if (name == kNames[i]) return static_cast<Scenes>(i);
  return std::nullopt;
}

const std::array<Scenes, kScenesCount>& AllScenes() {
  // Built once, on the first call.
  static const std::array<Scenes, kScenesCount> all = [] {
    std::array<Scenes, kScenesCount> a{};
    for (int i = 0; i < kScenesCount; ++i) a[i] = static_cast<Scenes>(i);
    return a;
  }();
  return all;
}
