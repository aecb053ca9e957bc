#include "game/framework/boot/GameAssets.h"

#include "game/cards/CardCatalog.h"
#include "game/characters/CharactersConfig.h"
#include "game/characters/model/CharacterTemplates.h"
#include "game/match/GameData.h"

struct GameAssets::Store {
  bool loaded = false;
  std::shared_ptr<GameData> gameData;
  std::unique_ptr<CardCatalog> cards;
  std::unique_ptr<CharactersConfig> characters;
};

GameAssets::Store& GameAssets::S() {
  static Store s;
  return s;
}

void GameAssets::LoadAll() {
  Store fresh;
  fresh.gameData = GameData::Load();
  fresh.cards = CardCatalog::Load();
  CardCatalog* cards = fresh.cards.get();
  fresh.characters = CharactersConfig::Load([cards](const std::string& id) { return cards->Attributes(id); });
  CharacterTemplates::RegisterAll();
  fresh.loaded = true;
  S() = std::move(fresh);
}

bool GameAssets::Loaded() { return S().loaded; }
void GameAssets::Unload() { S() = Store{}; }
std::shared_ptr<GameData> GameAssets::gameData() { return S().gameData; }
CardCatalog* GameAssets::cards() { return S().cards.get(); }
CharactersConfig* GameAssets::characters() { return S().characters.get(); }
