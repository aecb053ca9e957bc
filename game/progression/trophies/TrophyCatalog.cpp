/*
 * Holds one shared trophy list, filled from the data file by the first All() and handed out by
 * reference. Load and Unload change that same list, so a reference from All() sees its contents
 * replaced.
 */
#include "game/progression/trophies/TrophyCatalog.h"

#include <set>

#include "engine/core/Console.h"
#include "engine/data/DataReader.h"

namespace {

struct State {
  bool loaded = false;
  std::vector<std::shared_ptr<Trophy>> trophies;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

std::vector<std::shared_ptr<Trophy>> TrophyCatalog::Read(const engine::DataReader& data) {
  std::vector<std::shared_ptr<Trophy>> out;
  std::set<int> ids;
  for (const engine::DataReader& entry : data.Array("trophies")) {
    auto trophy = Trophy::FromReader(entry);
    if (!ids.insert(trophy->id).second) entry.Fail("id", "the id " + std::to_string(trophy->id) + " is used twice");
    out.push_back(std::move(trophy));
  }
  return out;
}

void TrophyCatalog::Load(const std::string& relativePath) {
  State& s = S();
  // Set before reading, so a failed load also counts as done: All() then returns the empty list
  // instead of reading the file again on each call.
  s.loaded = true;
  try {
    s.trophies = Read(engine::DataReader::Load(relativePath));
  } catch (const engine::DataError& e) {
    s.trophies.clear();
    engine::Console::Error(std::string("Trophies not loaded: ") + e.what());
  }
}

const std::vector<std::shared_ptr<Trophy>>& TrophyCatalog::All() {
  if (!S().loaded) Load();
  return S().trophies;
}

void TrophyCatalog::Unload() { S() = State(); }
