#pragma once
// Registers every character model of assets/characters/models.json as an engine template
// "Characters/NAME", built from the rig, the look, the strike library and the controller.
#include <string>
#include <vector>

#include "game/characters/model/CharacterModelBuilder.h"

namespace engine {
class DataReader;
}
class StrikeLibrary;

class CharacterTemplates {
 public:
  static constexpr const char* kFile = "characters/models.json";

  // Reads and checks every model first (throws engine::DataError naming the file and field),
  // then registers them all; returns the registered template paths in file order.
  static std::vector<std::string> RegisterAll(const std::string& relativePath = kFile);

  static std::vector<CharacterModelData> ReadModels(const engine::DataReader& reader);
  static CharacterModelData ReadModel(const engine::DataReader& reader, std::shared_ptr<const CharacterRig> rig,
                                      const StrikeLibrary& strikes);
};
