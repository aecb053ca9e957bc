#pragma once
// Shared pieces of the character tests: the shipped attribute tables and character data, and
// the character templates registered once per process.
#include <memory>
#include <string>
#include <vector>

#include "engine/data/DataReader.h"
#include "game/cards/AttributeDataSO.h"
#include "game/characters/CharactersConfig.h"
#include "game/characters/model/CharacterTemplates.h"

namespace netkick::testing {

// The attribute tables of data/attributes.json, kept for the whole test program.
inline const AttributeDataSO* ShippedAttributes(const std::string& id = "court_attributes") {
  static std::vector<std::unique_ptr<AttributeDataSO>> tables = [] {
    std::vector<std::unique_ptr<AttributeDataSO>> t;
    for (const engine::DataReader& r : engine::DataReader::Load("data/attributes.json").Array("tables"))
      t.push_back(AttributeDataSO::FromReader(r));
    return t;
  }();
  for (auto& t : tables)
    if (t->id() == id) return t.get();
  return nullptr;
}

inline CharacterConfig::AttributeLookup AttributeTables() {
  return [](const std::string& id) { return ShippedAttributes(id); };
}

inline void RegisterCharacterTemplates() {
  static bool done = (CharacterTemplates::RegisterAll(), true);
  (void)done;
}

}  // namespace netkick::testing
