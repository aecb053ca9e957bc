#pragma once
// Every designer data asset, loaded once at start. A malformed file throws engine::DataError
// (naming the file and the field) and the game does not start.
#include <memory>
#include <vector>

class CardCatalog;
class CharactersConfig;
class GameData;
class IntegerSO;
class TournamentsConfig;
class UpgradeConfig;

class GameAssets {
 public:
  static void LoadAll();
  static bool Loaded();
  static void Unload();  // tests

  static std::shared_ptr<GameData> gameData();
  // The cards, pools, boosters, attribute tables and the character's slots, enabled (their
  // saved progress loaded) as soon as they are loaded.
  static CardCatalog* cards();
  static const std::vector<std::shared_ptr<UpgradeConfig>>& upgrades();
  static std::shared_ptr<IntegerSO> coinBounds();
  // The career: every tournament and match, with the opponents made from the roster.
  static TournamentsConfig* tournaments();
  // The court characters' data; their model templates are registered as "Characters/NAME".
  static CharactersConfig* characters();

 private:
  struct Store;
  static Store& S();
};
