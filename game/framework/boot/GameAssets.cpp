/*
 * Holds the loaded game data in one function-local static. LoadAll fills a separate Store and
 * moves it in last, so a load that throws leaves the previous Store as it was.
 */
#include "game/framework/boot/GameAssets.h"

#include "game/framework/audio/AudioLibrary.h"
#include "game/match/GameData.h"

struct GameAssets::Store {
  bool loaded = false;
  std::shared_ptr<GameData> gameData;
};

GameAssets::Store& GameAssets::S() {
  static Store s;
  return s;
}

void GameAssets::LoadAll() {
  Store fresh;
  fresh.gameData = GameData::Load();
  Tarnel::AudioLibrary::Load();
  fresh.loaded = true;
  S() = std::move(fresh);
}

bool GameAssets::Loaded() { return S().loaded; }
void GameAssets::Unload() {
  S() = Store{};
  Tarnel::AudioLibrary::Unload();
}
std::shared_ptr<GameData> GameAssets::gameData() { return S().gameData; }
