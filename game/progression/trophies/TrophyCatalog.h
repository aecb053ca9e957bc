#pragma once
// Every trophy of the game (assets/data/trophies.json), loaded once per run on first use. A
// malformed file is logged, naming the field, and the game goes on without trophies.
#include <memory>
#include <string>
#include <vector>

#include "game/progression/trophies/Trophy.h"

namespace engine {
class DataReader;
}

class TrophyCatalog {
 public:
  static constexpr const char* kFile = "data/trophies.json";

  static const std::vector<std::shared_ptr<Trophy>>& All();
  // Throws engine::DataError naming the file and field; ids must be unique.
  static std::vector<std::shared_ptr<Trophy>> Read(const engine::DataReader& data);
  static void Load(const std::string& relativePath = kFile);
  static void Unload();  // tests
};
