#pragma once
// Tunable game data: gravity, court size and the two swipe sensitivities.
#include <memory>
#include <string>

namespace engine {
class DataReader;
}

class GameData {
 public:
  // The swipe sensitivities the settings allow: below the floor a drag barely moves the shot,
  // above the ceiling a twitch sends it out, and a negative one would invert the drag.
  static constexpr float kMinSensitivity = 0.5f;
  static constexpr float kMaxSensitivity = 2.0f;
  // `value` inside that range; NaN reads as 1.
  static float ClampSensitivity(float value);

  float maxBallGravity = 0;
  float gravity = -9.81f;
  float currentGravity = 0;
  float courtXSize = 7.5f;
  float courtZSize = 16.0f;
  float sensibilityX = 1.0f;
  float sensibilityY = 1.0f;

  std::shared_ptr<GameData> Copy() const { return std::make_shared<GameData>(*this); }

  // The designer's asset; throws engine::DataError naming the file and field when malformed.
  static std::shared_ptr<GameData> Load(const std::string& relativePath = "data/game_data.json");
  static std::shared_ptr<GameData> FromReader(const engine::DataReader& reader);
};
