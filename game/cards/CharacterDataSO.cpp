/*
 * Holds the character's equipped cards and turns them into attribute levels and values. FromReader
 * fills the slots from data, and OnEnable then replaces them with the saved ones if there are any.
 * EquipCard is the path for later changes: it writes the slot, saves all slots and then raises
 * OnCardChanged, so listeners see a state that has already been handed to persistence. Totals are
 * computed from the slots on each call, so there is no cached sum to keep in step.
 */
#include "game/cards/CharacterDataSO.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/data/DataReader.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CardPoolSO.h"
#include "game/persistence/PersistenceManager.h"
#include "game/persistence/SaveKeys.h"

namespace {
int CardLevel(const CardParameters& card, CharacterAttribute attribute) {
  switch (attribute) {
    case CharacterAttribute::Accuracy: return card.GetAccuracyLevel();
    case CharacterAttribute::Composure: return card.GetComposureLevel();
    case CharacterAttribute::Range: return card.GetRangeLevel();
    case CharacterAttribute::Reaction: return card.GetReactionLevel();
    case CharacterAttribute::Agility: return card.GetAgilityLevel();
  }
  // A value outside the five attributes adds nothing to the sum.
  return 0;
}
}  // namespace

std::string CharacterDataSO::SaveKey() const { return SaveKeys::Player(_playerID); }

void CharacterDataSO::EquipCard(CardParameters* newCard, int index) {
  engine::Console::Log("Equip card");
  // A bad card or index is rejected before anything is changed, saved or announced.
  if (!newCard || index < 0 || index >= static_cast<int>(_cardsEquipped.size())) {
    engine::Console::Warning(fmt::format("CharacterDataSO: cannot put {} into slot {} of {} ({} slots)",
                                         newCard ? "card \"" + newCard->CardName() + "\"" : "no card", index,
                                         _playerID, _cardsEquipped.size()));
    return;
  }
  _cardsEquipped[static_cast<size_t>(index)] = newCard;
  _equippedCount = static_cast<int>(_cardsEquipped.size());
  SaveData();
  OnCardChanged.Invoke();
}

bool CharacterDataSO::IsEquipped(const CardParameters* card) const {
  return card && std::find(_cardsEquipped.begin(), _cardsEquipped.end(), card) != _cardsEquipped.end();
}

CardParameters* CharacterDataSO::GetCard(int index) const {
  return index >= 0 && index < static_cast<int>(_cardsEquipped.size()) ? _cardsEquipped[static_cast<size_t>(index)]
                                                                       : nullptr;
}

int CharacterDataSO::Quantity() const {
  // Slots holding a default card, a collected card and nothing count as 1.
  return static_cast<int>(std::count_if(_cardsEquipped.begin(), _cardsEquipped.end(),
                                        [](const CardParameters* c) { return c && !c->IsDefaultCard(); }));
}

void CharacterDataSO::ResetValues() {
  // Each call saves and raises the event, so listeners run twice. The default card may sit in both
  // slots, and any slots after the second keep their cards.
  EquipCard(_defaultCard, 0);
  EquipCard(_defaultCard, 1);
}

int CharacterDataSO::GetTotalLevel(CharacterAttribute attribute) const {
  int sum = 0;
  for (const CardParameters* card : _cardsEquipped)
    if (card) sum += CardLevel(*card, attribute);
  // The highest level is the table's last index. With 11 values it is 10, so cards adding 4 and 7
  // give 10 rather than 11. An empty or absent table gives 0.
  int top = _attributeData ? static_cast<int>(_attributeData->Values(attribute).size()) - 1 : 0;
  return std::clamp(sum, 0, std::max(top, 0));
}

float CharacterDataSO::GetValue(CharacterAttribute attribute) const {
  if (!_attributeData || _attributeData->Values(attribute).empty()) return 0;
  // The total is clamped to the table's last index and an empty table has already returned, so
  // this index is in range.
  return _attributeData->Values(attribute)[static_cast<size_t>(GetTotalLevel(attribute))];
}

void CharacterDataSO::OnEnable() {
  _equippedCount = static_cast<int>(_cardsEquipped.size());
  LoadData();
}

void CharacterDataSO::LoadData() {
  // With nothing saved, or an empty list below, the slots read from the data stay as they are.
  if (!PersistenceManager::HasKey(SaveKey())) return;
  _persistentData = PersistenceManager::LoadData(_persistentData, SaveKey());
  if (!_persistentData.IsPopulated()) return;
  const auto& ids = _persistentData.IDs;
  for (size_t i = 0; i < _cardsEquipped.size(); ++i) {
    CardParameters* card = nullptr;
    std::string problem;
    // Two saved ids for three slots leave slot 2 with the default card; ids beyond the last slot
    // are ignored.
    if (i >= ids.size()) {
      problem = fmt::format("names {} cards for {} slots", ids.size(), _cardsEquipped.size());
    } else {
      card = _cardPool ? _cardPool->GetByID(ids[i]) : nullptr;
      if (!card) problem = fmt::format("names card \"{}\", which the card pool does not hold", ids[i]);
    }
    if (!card) {
      card = _defaultCard;
      engine::Console::Warning(fmt::format("CharacterDataSO: the slots saved under '{}' {}; slot {} gets the default card",
                                           SaveKey(), problem, i));
    }
    _cardsEquipped[i] = card;
  }
}

void CharacterDataSO::SaveData() {
  _persistentData.IDs.clear();
  // An empty slot still writes an entry, because loading matches ids to slots by position.
  for (const CardParameters* card : _cardsEquipped) _persistentData.IDs.push_back(card ? card->CardID() : "");
  PersistenceManager::SaveData(_persistentData, SaveKey());
}

std::unique_ptr<CharacterDataSO> CharacterDataSO::FromReader(const engine::DataReader& r, const Lookups& lookups) {
  auto c = std::make_unique<CharacterDataSO>();
  c->_playerID = r.String("playerID");
  if (c->_playerID.empty()) r.Fail("playerID", "must not be empty");
  std::string attributesId = r.String("attributeData");
  c->_attributeData = lookups.attributes(attributesId);
  if (!c->_attributeData) r.Fail("attributeData", "names no attribute table \"" + attributesId + "\"");
  std::string defaultId = r.String("defaultCard");
  c->_defaultCard = lookups.card(defaultId);
  if (!c->_defaultCard) r.Fail("defaultCard", "names no card \"" + defaultId + "\"");
  std::string poolId = r.String("cardPool");
  c->_cardPool = lookups.pool(poolId);
  if (!c->_cardPool) r.Fail("cardPool", "names no card pool \"" + poolId + "\"");
  auto slots = r.Strings("slots");
  // ResetValues writes to indexes 0 and 1, so both must exist.
  if (slots.size() < 2) r.Fail("slots", "needs at least two slots (a reset fills the first two)");
  for (size_t i = 0; i < slots.size(); ++i) {
    CardParameters* card = lookups.card(slots[i]);
    if (!card) r.Fail("slots[" + std::to_string(i) + "]", "names no card \"" + slots[i] + "\"");
    c->_cardsEquipped.push_back(card);
  }
  c->_equippedCount = static_cast<int>(c->_cardsEquipped.size());
  return c;
}
