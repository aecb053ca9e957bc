/*
 * Loads the game's data assets into one shared Store and lends pointers into it through static
 * getters. LoadAll fills a separate Store in dependency order and moves it over the shared one
 * only after the loaders have returned, so an exception on the way leaves the earlier Store as it
 * was. The raw-pointer getters give null before a load and after Unload; the Store keeps
 * ownership, so such a pointer must not be kept across an Unload or a reload.
 */
#include "scenes/GameAssets.h"

#include "game/cards/CardCatalog.h"
#include "game/characters/CharactersConfig.h"
#include "game/characters/model/CharacterTemplates.h"
#include "game/economy/CoinsManager.h"
#include "game/economy/IntegerSO.h"
#include "game/economy/UpgradeConfig.h"
#include "game/framework/audio/AudioLibrary.h"
#include "game/match/GameData.h"
#include "game/progression/LevelManager.h"
#include "game/progression/MatchOpponents.h"
#include "game/progression/TournamentsConfig.h"

struct GameAssets::Store {
  bool loaded = false;
  std::shared_ptr<GameData> gameData;
  std::shared_ptr<CardCatalog> cards;
  std::vector<std::shared_ptr<UpgradeConfig>> upgrades;
  std::shared_ptr<IntegerSO> coinBounds;
  std::shared_ptr<TournamentsConfig> tournaments;
  std::shared_ptr<CharactersConfig> characters;
};

GameAssets::Store& GameAssets::S() {
  static Store s;
  return s;
}

void GameAssets::LoadAll() {
  Store fresh;
  fresh.gameData = GameData::Load();
  fresh.cards = CardCatalog::Load();
  fresh.upgrades = UpgradeConfig::LoadAll();
  fresh.coinBounds = IntegerSO::Load("data/coins.json");
  // The characters' loader looks attributes up by id in the catalog, so the cards must be loaded
  // first. The raw pointer survives the move below, because moving a shared_ptr leaves its object
  // where it is.
  CardCatalog* cards = fresh.cards.get();
  fresh.characters = CharactersConfig::Load([cards](const std::string& id) { return cards->Attributes(id); });
  CharacterTemplates::RegisterAll();
  fresh.tournaments = TournamentsConfig::Load(MatchOpponents::From(*fresh.characters));
  Tarnel::AudioLibrary::Load();
  fresh.loaded = true;
  S() = std::move(fresh);
  // Enabling waits for the move, so whatever it asks of the getters is answered from the new data.
  S().cards->Enable();
  for (TournamentConfig* t : S().tournaments->tournaments) t->OnEnable();
  CoinsManager::balanceBounds = S().coinBounds;
}

bool GameAssets::Loaded() { return S().loaded; }
// The career position and the opponents point into the data about to go; a later load must not
// find them still set.
void GameAssets::Unload() {
  CoinsManager::balanceBounds.reset();
  LevelManager::Career().Reset();
  S() = Store{};
  Tarnel::AudioLibrary::Unload();
}
std::shared_ptr<GameData> GameAssets::gameData() { return S().gameData; }
CardCatalog* GameAssets::cards() { return S().cards.get(); }
const std::vector<std::shared_ptr<UpgradeConfig>>& GameAssets::upgrades() { return S().upgrades; }
std::shared_ptr<IntegerSO> GameAssets::coinBounds() { return S().coinBounds; }
TournamentsConfig* GameAssets::tournaments() { return S().tournaments.get(); }
CharactersConfig* GameAssets::characters() { return S().characters.get(); }
