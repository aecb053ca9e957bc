#pragma once
// The court variants. Each value's name is also the name of the match scene built for it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

enum class Scenes : int32_t {
  Normal = 0,
  Stadium = 1,
  StadiumGrass = 2,
  StadiumTennis = 3,
  StadiumTennisSand = 4,
  StadiumTennisSandNEW = 5,
  NewMatchScene = 6,
  NewMatchSceneNight = 7,
  StadiumGrassNight = 8,
  StadiumTennisNight = 9,
  StadiumTennisSandNEW_Night = 10,
  StadiumTennisSandNight = 11,
};

inline constexpr int kScenesCount = 12;

// The scene name of a variant; empty for a value outside the enumeration.
std::string SceneName(Scenes scene);
std::optional<Scenes> ParseScenes(const std::string& name);
const std::array<Scenes, kScenesCount>& AllScenes();
