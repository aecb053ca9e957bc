#pragma once
// Every court character's data asset: the opponents in career order (the first tournament's
// opponents first) and the user's own character.
#include <memory>
#include <string>
#include <vector>

#include "game/characters/CharacterConfig.h"

class CharactersConfig {
 public:
  static constexpr const char* kFile = "data/characters.json";

  std::vector<CharacterConfig*> characters;  // opponents, easiest first

  // The entry at `index`; null, with an error in the log, outside the list.
  CharacterConfig* GetCharacter(int index) const;
  CharacterConfig* Find(const std::string& id) const;  // opponents and the user; null when unknown
  CharacterConfig* player() const { return player_.get(); }

  // Throws engine::DataError naming the file and field; ids must be unique.
  static std::unique_ptr<CharactersConfig> FromReader(const engine::DataReader& reader,
                                                      const CharacterConfig::AttributeLookup& attributes);
  static std::unique_ptr<CharactersConfig> Load(const CharacterConfig::AttributeLookup& attributes,
                                                const std::string& relativePath = kFile);

 private:
  std::vector<std::unique_ptr<CharacterConfig>> owned_;
  std::unique_ptr<CharacterConfig> player_;
};
