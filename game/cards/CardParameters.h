#pragma once
// A collectible card: designer data (id, number, name, picture, tier look, a table of levels)
// and the user's progress on it (unlocked, level, experience, upgrade pending), saved per card
// as a JSON record under "card_" + id + "_key".
//
// Progress: locked -> unlocked at level 1 -> experience fills -> upgrade pending -> (bought)
// -> next level ... -> top level. A card at its top level or waiting for its upgrade is worth
// coins when a booster draws it again.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {
class DataReader;
}
class CardVisualsSO;

class CardParameters {
 public:
  // Entry i applies while the card is at level i + 1.
  struct LevelData {
    int xpNeeded = 0;
    int upgradePrice = 100;
    int valueInCoins = 50;
    int accuracyLevel = 0;
    int agilityLevel = 0;
    int rangeLevel = 0;
    int reactionLevel = 0;
  };

  struct PersistentData {
    int currentLevel = 1;
    int currentXp = 0;
    bool isUnlocked = false;
    bool hasUpgradePending = false;

    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
      field("currentLevel", self.currentLevel);
      field("currentXp", self.currentXp);
      field("isUnlocked", self.isUnlocked);
      field("hasUpgradePending", self.hasUpgradePending);
    }
    bool operator==(const PersistentData&) const = default;
  };

  const std::string& CardID() const { return _cardID; }
  int CardNumber() const { return _cardNumber; }
  const std::string& CardName() const { return _cardName; }
  const std::string& CardImage() const { return _cardImage; }  // path under the assets folder
  const CardVisualsSO* VisualsData() const { return _visualsData; }
  bool IsDefaultCard() const { return _isDefaultCard; }
  bool IsUnlocked() const { return _isUnlocked; }
  bool HasUpgradePending() const { return _hasUpgradePending; }
  bool IsUpgradeFree() const { return _isUpgradeFree; }
  bool CanPersistData() const { return _canPersistData; }
  int CurrentLevel() const { return _currentLevel; }
  int MaxLevel() const { return _maxLevel; }
  int CurrentXp() const { return _currentXp; }
  int MaxXp() const { return _maxXp; }
  bool CanShowCoins() const { return _canShowCoins; }
  void SetCanShowCoins(bool value) { _canShowCoins = value; }
  const std::vector<LevelData>& LevelsData() const { return _levelsData; }
  const PersistentData& persistentData() const { return _persistentData; }
  std::string SaveKey() const;

  // Seconds before the card's shine plays: a fresh draw of 0.1 to 0.3 times the card number.
  float delay() const;

  // At the current level.
  int GetXpNecessaryToNextLevel() const { return Current().xpNeeded; }
  int GetUpgradePrice() const { return Current().upgradePrice; }
  int GetValueInCoins() const { return Current().valueInCoins; }
  int GetAccuracyLevel() const { return Current().accuracyLevel; }
  int GetAgilityLevel() const { return Current().agilityLevel; }
  int GetRangeLevel() const { return Current().rangeLevel; }
  int GetReactionLevel() const { return Current().reactionLevel; }
  int GetComposureLevel() const { return 0; }  // cards grant no composure

  bool IsLevelMaxed();
  float GetXpNormalizedValue();

  // One booster draw of this card: unlocks it, or adds one point of experience.
  void IncreaseProgression();
  // The bought upgrade to the next level.
  void IncreaseLevel();
  // Loads the saved progress once per run, when the asset is enabled.
  void InitValues();
  bool HasInitialized() const { return _hasInitialized; }
  void ClearCard();
  void LoadData();
  void SaveData();
  void SetPersistence(bool value) { _canPersistData = value; }
  void ResetValues() {}

  engine::Event<> OnUpdateValues;

  // Throws engine::DataError naming the file and field when malformed. `visuals` resolves a
  // visuals id (null when unknown).
  static std::unique_ptr<CardParameters> FromReader(const engine::DataReader& reader,
                                                    const std::function<const CardVisualsSO*(const std::string&)>& visuals);

 private:
  const LevelData& Current() const;
  void AdjustMaxXp();
  // Brings a loaded record inside the card's table; true when something had to change.
  bool KeepInBounds();

  std::string _cardID;
  int _cardNumber = 0;
  std::string _cardName;
  std::string _cardImage;
  const CardVisualsSO* _visualsData = nullptr;
  bool _isDefaultCard = false;
  bool _isUnlocked = false;
  bool _isLevelMaxed = false;
  bool _hasUpgradePending = false;
  bool _canShowCoins = false;
  bool _hasInitialized = false;
  bool _canPersistData = true;
  bool _isUpgradeFree = false;
  int _currentLevel = 1;
  int _maxLevel = 3;
  int _currentXp = 0;
  int _maxXp = 3;
  std::vector<LevelData> _levelsData;
  PersistentData _persistentData;
};
