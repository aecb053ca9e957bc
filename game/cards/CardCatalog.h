#pragma once
// Every card asset of the game, loaded from the designer data and resolved by id: the tier
// looks, the cards, the card pools, the boosters, the attribute tables and the character's
// slots. Assets live as long as the catalog (the whole run in the game).
#include <memory>
#include <string>
#include <vector>

#include "engine/data/DataReader.h"

class AttributeDataSO;
class BoosterAbstractSO;
class BoosterBoxSO;
class BoosterPackSO;
class CardParameters;
class CardPoolSO;
class CardVisualsSO;
class CharacterDataSO;

class CardCatalog {
 public:
  struct Sources {
    engine::DataReader visuals, cards, pools, boosters, attributes, characters;
  };
  static constexpr const char* kVisualsFile = "data/card_visuals.json";
  static constexpr const char* kCardsFile = "data/cards.json";
  static constexpr const char* kPoolsFile = "data/card_pools.json";
  static constexpr const char* kBoostersFile = "data/boosters.json";
  static constexpr const char* kAttributesFile = "data/attributes.json";
  static constexpr const char* kCharactersFile = "data/character_data.json";

  // From the files above under the assets folder; throws engine::DataError naming the file and
  // field of the first problem. Nothing is read from the save store yet: see Enable().
  static std::unique_ptr<CardCatalog> Load();
  static std::unique_ptr<CardCatalog> Build(const Sources& sources);
  ~CardCatalog();

  // Enables every asset: pools build their lookups, cards load their progress, packs check
  // their weights, characters load their slots.
  void Enable();

  // Null when the id is unknown.
  CardParameters* Card(const std::string& id) const;
  CardPoolSO* Pool(const std::string& id) const;
  BoosterPackSO* Pack(const std::string& id) const;
  BoosterBoxSO* Box(const std::string& id) const;
  BoosterAbstractSO* Booster(const std::string& id) const;
  const CardVisualsSO* Visuals(const std::string& id) const;
  const AttributeDataSO* Attributes(const std::string& id) const;
  CharacterDataSO* Character(const std::string& playerId) const;

  const std::vector<std::unique_ptr<CardParameters>>& cards() const { return cards_; }
  const std::vector<std::unique_ptr<CardVisualsSO>>& visuals() const { return visuals_; }
  const std::vector<std::unique_ptr<CardPoolSO>>& pools() const { return pools_; }
  const std::vector<std::unique_ptr<BoosterPackSO>>& packs() const { return packs_; }
  const std::vector<std::unique_ptr<BoosterBoxSO>>& boxes() const { return boxes_; }
  const std::vector<std::unique_ptr<CharacterDataSO>>& characters() const { return characters_; }

 private:
  CardCatalog() = default;
  void LoadVisuals(const engine::DataReader& r);
  void LoadCards(const engine::DataReader& r);
  void LoadPools(const engine::DataReader& r);
  void LoadBoosters(const engine::DataReader& r);
  void LoadAttributes(const engine::DataReader& r);
  void LoadCharacters(const engine::DataReader& r);

  std::vector<std::unique_ptr<CardVisualsSO>> visuals_;
  std::vector<std::unique_ptr<CardParameters>> cards_;
  std::vector<std::unique_ptr<CardPoolSO>> pools_;
  std::vector<std::unique_ptr<BoosterPackSO>> packs_;
  std::vector<std::unique_ptr<BoosterBoxSO>> boxes_;
  std::vector<std::unique_ptr<AttributeDataSO>> attributes_;
  std::vector<std::unique_ptr<CharacterDataSO>> characters_;
};
