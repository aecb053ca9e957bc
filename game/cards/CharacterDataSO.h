#pragma once
// The user's character's card slots: which card sits in each (saved under "player_" + id +
// "_key"), and the five attribute levels and values the equipped cards add up to.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "game/cards/AttributeDataSO.h"

namespace engine {
class DataReader;
}
class CardParameters;
class CardPoolSO;

class CharacterDataSO {
 public:
  struct PersistentData {
    std::vector<std::string> IDs;  // one card id per slot, in slot order

    bool IsPopulated() const { return !IDs.empty(); }
    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
      field("IDs", self.IDs);
    }
    bool operator==(const PersistentData&) const = default;
  };

  const std::string& PlayerID() const { return _playerID; }
  const AttributeDataSO* AttributeData() const { return _attributeData; }
  CardParameters* DefaultCard() const { return _defaultCard; }
  const std::vector<CardParameters*>& CardsEquipped() const { return _cardsEquipped; }
  int EquippedCount() const { return _equippedCount; }
  const PersistentData& persistentData() const { return _persistentData; }
  std::string SaveKey() const;

  void EquipCard(CardParameters* newCard, int index);
  bool IsEquipped(const CardParameters* card) const;
  CardParameters* GetCard(int index) const;  // null outside the slots
  int Quantity() const;                      // slots holding a card that is not a default card
  void ResetValues();                        // the default card into the first two slots
  void SetPersistence(bool value) { _canPersistData = value; }

  int GetTotalLevel(CharacterAttribute attribute) const;
  float GetValue(CharacterAttribute attribute) const;
  int GetTotalAccuracyLevel() const { return GetTotalLevel(CharacterAttribute::Accuracy); }
  int GetTotalComposureLevel() const { return GetTotalLevel(CharacterAttribute::Composure); }
  int GetTotalRangeLevel() const { return GetTotalLevel(CharacterAttribute::Range); }
  int GetTotalReactionLevel() const { return GetTotalLevel(CharacterAttribute::Reaction); }
  int GetTotalAgilityLevel() const { return GetTotalLevel(CharacterAttribute::Agility); }
  float GetAccuracyValue() const { return GetValue(CharacterAttribute::Accuracy); }
  float GetComposureValue() const { return GetValue(CharacterAttribute::Composure); }
  float GetRangeValue() const { return GetValue(CharacterAttribute::Range); }
  float GetReactionValue() const { return GetValue(CharacterAttribute::Reaction); }
  float GetAgilityValue() const { return GetValue(CharacterAttribute::Agility); }

  // When the asset is enabled: loads the saved slots.
  void OnEnable();
  // A saved list shorter than the slots, or naming a card the pool does not hold, puts the
  // default card into those slots with a warning.
  void LoadData();
  void SaveData();

  engine::Event<> OnCardChanged;

  struct Lookups {
    std::function<const AttributeDataSO*(const std::string&)> attributes;
    std::function<CardParameters*(const std::string&)> card;
    std::function<CardPoolSO*(const std::string&)> pool;
  };
  // Throws engine::DataError naming the file and field when malformed.
  static std::unique_ptr<CharacterDataSO> FromReader(const engine::DataReader& reader, const Lookups& lookups);

 private:
  std::string _playerID;
  const AttributeDataSO* _attributeData = nullptr;
  CardParameters* _defaultCard = nullptr;
  CardPoolSO* _cardPool = nullptr;
  bool _canPersistData = true;
  std::vector<CardParameters*> _cardsEquipped;
  int _equippedCount = 0;
  PersistentData _persistentData;
};
