#pragma once
// Every designer data asset, loaded once at start. A malformed file throws engine::DataError
// (naming the file and the field) and the game does not start.
#include <memory>

class GameData;

class GameAssets {
 public:
  static void LoadAll();
  static bool Loaded();
  static void Unload();  // tests

  static std::shared_ptr<GameData> gameData();

 private:
  struct Store;
  static Store& S();
};
