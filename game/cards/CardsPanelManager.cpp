#include "game/cards/CardsPanelManager.h"

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/cards/BoosterPackSO.h"
#include "game/cards/CardCatalog.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CardPoolSO.h"
#include "game/cards/CardUISlot.h"
#include "game/cards/CharacterDataSO.h"
#include "game/economy/CoinsManager.h"

void CardsPanelManager::Start() {
  if (rewardPanel) rewardPanel->SetActive(false);
  Refresh();
}

void CardsPanelManager::SelectSlot(int index) {
  if (index < 0 || index >= static_cast<int>(equipSlots.size())) return;
  selectedSlot = index;
  Refresh();
}

void CardsPanelManager::EquipFromCollection(int index) {
  if (!character || index < 0 || index >= static_cast<int>(collection.size())) return;
  CardParameters* card = collection[static_cast<size_t>(index)]->card;
  if (!card || !card->IsUnlocked()) return;
  character->EquipCard(card, selectedSlot);
  Refresh();
}

bool CardsPanelManager::BuyBooster(int index) {
  if (index < 0 || index >= static_cast<int>(boosters.size())) return false;
  BoosterPackSO* pack = boosters[static_cast<size_t>(index)];
  if (pack->_pool) pack->_pool->ClearList();  // the result pool holds this opening's cards only
  {
    engine::PreferenceStore::Transaction saveTogether;  // the price with the cards it bought
    if (!CoinsManager::Buy(pack->Price())) return false;
    pack->OpenBooster();
  }
  reward_ = pack->_pool ? pack->_pool->CardsList() : std::vector<CardParameters*>{};
  engine::Console::Log(fmt::format("Cards: opened {} for {} coins, {} cards", pack->name(), pack->Price(), reward_.size()));
  rewardShown_ = 0;
  if (rewardPanel) rewardPanel->SetActive(true);
  RevealNext();
  return true;
}

void CardsPanelManager::RevealNext() {
  if (rewardShown_ >= static_cast<int>(reward_.size())) {
    if (rewardPanel) rewardPanel->SetActive(false);
    // Coins owed by cards that could take no more progress are paid as they are shown.
    if (int owed = CoinsManager::pendingCoins(); owed > 0) {
      engine::PreferenceStore::Transaction saveTogether;
      CoinsManager::SetPendingCoins(0);
      CoinsManager::ChangeCoins(owed);
    }
    Refresh();
    return;
  }
  CardParameters* card = reward_[static_cast<size_t>(rewardShown_++)];
  if (rewardCard) rewardCard->Show(card);
  if (rewardCount) rewardCount->SetText(fmt::format("{} / {}", rewardShown_, reward_.size()));
}

void CardsPanelManager::Refresh() {
  for (CardUISlot* slot : collection) slot->Show(slot->card, character && character->IsEquipped(slot->card));
  for (size_t i = 0; i < equipSlots.size(); ++i)
    equipSlots[i]->Show(character ? character->GetCard(static_cast<int>(i)) : nullptr, static_cast<int>(i) == selectedSlot);
  for (size_t a = 0; a < attributeValues.size(); ++a)
    if (character && attributeValues[a])
      attributeValues[a]->SetText(std::to_string(character->GetTotalLevel(static_cast<CharacterAttribute>(a))));
}
