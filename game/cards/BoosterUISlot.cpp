/*
 * Runs one shop slot, from showing its price and card count to taking payment and opening the
 * booster. A purchase checks the balance, empties the result pool, pays and opens inside one store
 * transaction, then hands the number of drawn cards to the cards panel. The buy button is locked
 * afterwards, and Update counts down until Reactive unlocks it.
 */
#include "game/cards/BoosterUISlot.h"

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cards/BoosterBoxSO.h"
#include "game/cards/BoosterPackSO.h"
#include "game/cards/CardPoolSO.h"
#include "game/cards/CardsPanelManager.h"
#include "game/economy/CoinsManager.h"

BoosterPackSO* BoosterUISlot::PackOf(BoosterAbstractSO* booster) {
  if (auto* pack = dynamic_cast<BoosterPackSO*>(booster)) return pack;
  if (auto* box = dynamic_cast<BoosterBoxSO*>(booster)) return box->_packData;
  return nullptr;
}

// Boxes are tested first because a box's own quantity counts packs, not cards: 5 packs of 4 cards
// give 20. A box without a pack, or a null booster, gives 0.
int BoosterUISlot::CardsPerOpening(const BoosterAbstractSO* booster) {
  if (auto* box = dynamic_cast<const BoosterBoxSO*>(booster))
    return box->_packData ? box->Quantity() * box->_packData->Quantity() : 0;
  return booster ? booster->Quantity() : 0;
}

void BoosterUISlot::Start() {
  if (!_booster) return;
  if (_priceText) _priceText->SetText(fmt::format("{}", _booster->Price()));
  if (_quantityText) _quantityText->SetText(fmt::format("{}", CardsPerOpening(_booster)));
}

bool BoosterUISlot::BuyCardBooster() {
  if (!_booster) return false;
  // A free booster skips the balance check, so it opens even with no coins.
  if (!_booster->IsFree() && !CoinsManager::CanBuy(_booster->Price())) return false;
  BoosterPackSO* pack = PackOf(_booster);
  if (pack) pack->ClearResult();  // the result pool holds this opening's cards only
  {
    // The transaction lives until the end of this block, so payment and opening must both stay
    // inside it.
    engine::PreferenceStore::Transaction saveTogether;  // the price with the cards it bought
    if (!_booster->IsFree()) {
      engine::Console::Log(fmt::format("Coins before purchase: {}", CoinsManager::currentCoins));
      CoinsManager::Buy(_booster->Price());
    }
    _booster->OpenBooster();
  }
  // Counted from the filled pool, so it must come after OpenBooster; without a pack or a pool it
  // is 0.
  const int drawn = pack && pack->_pool ? static_cast<int>(pack->_pool->size()) : 0;
  engine::Console::Log(fmt::format("Cards: opened {} for {} coins, {} cards", _booster->name(),
                                   _booster->IsFree() ? 0 : _booster->Price(), drawn));
  // Every opening counts its own cards, a free one too: a count left from the last opening
  // would offer the close button before this one's cards are turned.
  if (_cardsPanelManager) _cardsPanelManager->Reset(drawn);
  if (_buyButton) _buyButton->SetInteractable(false);
  reactivateIn_ = kReactivateSeconds;
  // Raised last, when the coins are spent, the cards drawn and the panel reset.
  OnBoosterBought.Invoke();
  return true;
}

void BoosterUISlot::Reactive() {
  reactivateIn_ = -1;
  if (_buyButton) _buyButton->SetInteractable(true);
}

void BoosterUISlot::Update() {
  // A negative value means no countdown is running. With frames of 0.25 s, 1 s reaches 0 on the
  // fourth and goes below it on the fifth, which calls Reactive once.
  if (reactivateIn_ >= 0 && (reactivateIn_ -= engine::Time::unscaledDeltaTime()) < 0) Reactive();
}
