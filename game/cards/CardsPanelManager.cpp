/*
 * Coordinates the card screen by changing the selection pool, the character or a card, then
 * calling Refresh to bring the widgets back in line. The pick lives in the selection pool, not in
 * this class, and is cleared on start, on destruction and after a successful equip. Changes made
 * to the character elsewhere arrive through its event and lead to the same Refresh. The reveal
 * counter is separate and touches only the background button.
 */
#include "game/cards/CardsPanelManager.h"

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CardPoolSO.h"
#include "game/cards/CardUISlot.h"
#include "game/cards/CharacterDataSO.h"
#include "game/economy/CoinsManager.h"

namespace {
using Handler = engine::Delegate<void()>;
}

void CardsPanelManager::Start() {
  if (selectionPool) selectionPool->ClearList();
  if (character) {
    character->OnCardChanged += Handler::Bind<&CardsPanelManager::OnCharacterChanged>(this);
    // Remembered separately so that OnDestroy unsubscribes from this character even if the public
    // field has been reassigned.
    subscribed_ = character;
  }
  Reset(0);
  Refresh();
}

void CardsPanelManager::OnDestroy() {
  if (subscribed_) subscribed_->OnCardChanged -= Handler::Bind<&CardsPanelManager::OnCharacterChanged>(this);
  if (selectionPool) selectionPool->ClearList();
}

void CardsPanelManager::OnCharacterChanged() { Refresh(); }

void CardsPanelManager::Reset(int cardQuantity) {
  _cardsToReveal = 0;
  _maxCardsQuantity = cardQuantity;
  if (_revealBackgroundButton) _revealBackgroundButton->SetActive(cardQuantity <= 0);
}

void CardsPanelManager::RevealCard() {
  ++_cardsToReveal;
  if (_revealBackgroundButton) _revealBackgroundButton->SetActive(_cardsToReveal >= _maxCardsQuantity);
}

CardParameters* CardsPanelManager::selected() const { return selectionPool ? selectionPool->GetCard() : nullptr; }

void CardsPanelManager::SelectCard(CardParameters* card) {
  // A locked card is ignored and leaves the previous pick in place, while a default card can be
  // picked without being unlocked.
  if (!card || !(card->IsUnlocked() || card->IsDefaultCard()) || !selectionPool) return;
  selectionPool->SetCard(card);
  engine::Console::Log("Set card");
  OnCardSelected.Invoke();
  Refresh();
}

void CardsPanelManager::DeselectCard() {
  if (selectionPool) selectionPool->ClearList();
  Refresh();
}

bool CardsPanelManager::EquipCard(int slot) {
  CardParameters* card = selected();
  if (!character || !card || slot < 0 || slot >= static_cast<int>(character->CardsEquipped().size())) return false;
  // Keeps one card from filling two slots, which the character's own EquipCard does not check.
  if (character->IsEquipped(card)) return false;
  character->EquipCard(card, slot);
  selectionPool->ClearList();
  OnCardEquipped.Invoke();
  Refresh();
  return true;
}

bool CardsPanelManager::BuyCardUpgrade(CardParameters* card) {
  if (!card || !card->HasUpgradePending()) return false;
  {
    engine::PreferenceStore::Transaction saveTogether;  // the price with the level it bought
    if (!card->IsUpgradeFree()) {
      const int price = card->GetUpgradePrice();
      // A refused payment leaves before the level is raised.
      if (!CoinsManager::Buy(price)) return false;
      engine::Console::Log(fmt::format("Cards: upgraded \"{}\" for {} coins", card->CardName(), price));
    }
    card->IncreaseLevel();
  }
  Refresh();
  return true;
}

void CardsPanelManager::Refresh() {
  CardParameters* picked = selected();
  int collected = 0;
  for (CardUISlot* slot : collection) {
    if (slot->card && slot->card->IsUnlocked()) ++collected;
    // Set directly because UpdateCardUI applies the border itself at its end.
    slot->equipped = character && character->IsEquipped(slot->card);
    slot->UpdateCardUI();
  }
  const bool canEquip = picked && character && !character->IsEquipped(picked);
  for (size_t i = 0; i < equipSlots.size(); ++i) {
    CardUISlot* slot = equipSlots[i];
    CardParameters* held = character ? character->GetCard(static_cast<int>(i)) : nullptr;
    // SetCard also schedules the shine, so calling it for an unchanged card would replay the shine
    // on each refresh.
    if (slot->card != held) slot->SetCard(held);
    slot->UpdateCardUI();
    if (slot->_equipButton) slot->_equipButton->SetActive(canEquip);
  }
  if (collectedText) collectedText->SetText(fmt::format("{}/{}", collected, collection.size()));
  // The position in the list is cast to the attribute, so the texts must follow the enum's order.
  for (size_t a = 0; a < attributeValues.size(); ++a)
    if (character && attributeValues[a])
      attributeValues[a]->SetText(std::to_string(character->GetTotalLevel(static_cast<CharacterAttribute>(a))));
}
