/*
 * Turns strike data into a map by id, from which List hands out copies in the order the ids are
 * asked for, so changing a copy leaves the library as it was.
 */
#include "game/characters/StrikeLibrary.h"

#include "engine/data/DataReader.h"

std::vector<StrikesConfig> StrikeLibrary::List(const engine::DataReader& r, const std::string& key, bool farSide) const {
  std::vector<StrikesConfig> out;
  for (const std::string& id : r.Strings(key)) {
    auto it = strikes_.find(id);
    // Has to throw, since the next line dereferences `it`.
    if (it == strikes_.end()) r.Fail(key, "names no strike of the library: \"" + id + "\"");
    out.push_back(farSide ? it->second.TurnedAround() : it->second);
  }
  if (out.empty()) r.Fail(key, "must hold at least one strike");
  return out;
}

StrikeLibrary StrikeLibrary::FromReader(const engine::DataReader& r) {
  StrikeLibrary lib;
  for (const engine::DataReader& e : r.Array("strikes")) {
    std::string id = e.String("id");
    // Checked first, because operator[] below would overwrite the earlier strike.
    if (lib.Has(id)) e.Fail("id", "is used twice: \"" + id + "\"");
    lib.strikes_[id] = StrikesConfig::FromReader(e);
  }
  return lib;
}
