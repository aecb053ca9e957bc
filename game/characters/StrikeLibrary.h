#pragma once
// The strikes the designers tune once and hand to many characters by id
// (assets/characters/strikes.json). Offsets are written for a character facing +z, the near
// side of the court; a far-side character gets them turned around.
#include <map>
#include <string>
#include <vector>

#include "game/characters/StrikesConfig.h"

class StrikeLibrary {
 public:
  static constexpr const char* kFile = "characters/strikes.json";

  bool Has(const std::string& id) const { return strikes_.count(id) > 0; }
  // Throws engine::DataError at `reader`'s `key` when an id is unknown.
  std::vector<StrikesConfig> List(const engine::DataReader& reader, const std::string& key, bool farSide) const;
  const std::map<std::string, StrikesConfig>& all() const { return strikes_; }

  static StrikeLibrary FromReader(const engine::DataReader& reader);

 private:
  std::map<std::string, StrikesConfig> strikes_;
};
