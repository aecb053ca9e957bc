/*
 * Loads the user's character and the opponents from a data file and finds them by index or id. The
 * list owns every config it reads, so the pointers it hands out are good only while it lives.
 */
#include "game/characters/CharactersConfig.h"

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/data/DataReader.h"

CharacterConfig* CharactersConfig::GetCharacter(int index) const {
  if (index < 0 || index >= static_cast<int>(characters.size())) {
    engine::Console::Error(fmt::format("CharactersConfig: no character at {} (the list holds {})", index, characters.size()));
    return nullptr;
  }
  return characters[static_cast<size_t>(index)];
}

CharacterConfig* CharactersConfig::Find(const std::string& id) const {
  if (player_ && player_->id == id) return player_.get();
  // Entries are used without a null test, so nothing null may be put in the public list.
  for (CharacterConfig* c : characters)
    if (c->id == id) return c;
  return nullptr;
}

std::unique_ptr<CharactersConfig> CharactersConfig::FromReader(const engine::DataReader& r,
                                                               const CharacterConfig::AttributeLookup& attributes) {
  auto list = std::make_unique<CharactersConfig>();
  list->player_ = CharacterConfig::FromReader(r.Object("player"), attributes);
  std::vector<engine::DataReader> entries = r.Array("characters");
  if (entries.empty()) r.Fail("characters", "must hold at least one opponent");
  for (const engine::DataReader& e : entries) {
    auto c = CharacterConfig::FromReader(e, attributes);
    // The user's character is already in place, so an opponent that reuses its id is refused as
    // well.
    if (list->Find(c->id)) e.Fail("id", "is used twice: \"" + c->id + "\"");
    // The raw pointer is taken before the move empties c; the config itself stays at the same
    // address.
    list->characters.push_back(c.get());
    list->owned_.push_back(std::move(c));
  }
  return list;
}

std::unique_ptr<CharactersConfig> CharactersConfig::Load(const CharacterConfig::AttributeLookup& attributes,
                                                         const std::string& relativePath) {
  return FromReader(engine::DataReader::Load(relativePath), attributes);
}
