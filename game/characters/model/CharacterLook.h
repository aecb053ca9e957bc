#pragma once
// How one character model looks: skin, hair style and colour, what it wears, its build.
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class DataReader;
}
class CharacterRig;

enum class ShirtStyle { None, TShirt, Tank, Top };

struct CharacterLook {
  engine::Color skin = engine::Color::FromHex(0xC68642);
  engine::Color hair = engine::Color::FromHex(0x2B1B10);
  std::string hairStyle = "short";
  ShirtStyle shirtStyle = ShirtStyle::None;
  engine::Color shirt = engine::Color::FromHex(0xFFFFFF);
  engine::Color shorts = engine::Color::FromHex(0x1F4FB5);
  std::optional<engine::Color> anklet;
  std::string accessory = "none";
  engine::Color accent = engine::Color::FromHex(0xE53935);
  std::string gender = "male";
  float height = 1.0f;  // uniform scale of the whole model
  float width = 1.0f;   // girth of the body parts below the neck

  // Throws engine::DataError for styles the rig does not have or a build out of 0.8..1.25.
  static CharacterLook FromReader(const engine::DataReader& reader, const CharacterRig& rig);
};
