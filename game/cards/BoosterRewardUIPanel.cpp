/*
 * Shows the drawn cards face down and settles each one as it is turned. Show runs on the
 * BoosterUISlot purchase event, hands the pool's cards to the slots, copies the coins owed and
 * resets the reveal flags; RevealCard then works from those copies. revealed_, coins_ and _slots
 * share one index. Start must run before Show, since it sets _slotsCount. Hide clears the pool and
 * the cards' coin flags but leaves pending coins untouched.
 */
#include "game/cards/BoosterRewardUIPanel.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/cards/BoosterPackSO.h"
#include "game/cards/BoosterRewardUIHelper.h"
#include "game/cards/BoosterUISlot.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CardPoolSO.h"
#include "game/cards/CardUISlot.h"
#include "game/cards/CardsPanelManager.h"
#include "game/economy/CoinsManager.h"

namespace {
using Handler = engine::Delegate<void()>;
}  // namespace

void BoosterRewardUIPanel::Start() {
  _slotsCount = static_cast<int>(_slots.size());
  BoosterUISlot::OnBoosterBought += Handler::Bind<&BoosterRewardUIPanel::Show>(this);
  if (_view) _view->SetActive(false);
}

void BoosterRewardUIPanel::OnDestroy() {
  // The event is static and can outlive the panel, so a handler left behind would call into a
  // destroyed object.
  BoosterUISlot::OnBoosterBought -= Handler::Bind<&BoosterRewardUIPanel::Show>(this);
  if (_cardPool) _cardPool->ClearList();
}

bool BoosterRewardUIPanel::shown() const { return _view && _view->activeSelf(); }

void BoosterRewardUIPanel::Show() {
  _slotsEnabled = 0;
  revealed_.assign(_slots.size(), false);
  coins_.assign(_slots.size(), 0);
  // The coins each draw owes, when the pool was filled by a pack that kept them.
  const std::vector<int>* owed = nullptr;
  // A pack's coins are used only when it feeds this pool and has exactly one entry per pooled
  // card; otherwise indexes could not be matched to draws. If several packs qualify, the last one
  // found is used.
  for (BoosterUISlot* b : engine::Engine::Current().FindObjectsOfType<BoosterUISlot>(true))
    if (BoosterPackSO* pack = BoosterUISlot::PackOf(b->_booster); pack && pack->_pool == _cardPool &&
                                                                  pack->DrawnCoins().size() == _cardPool->size() &&
                                                                  !pack->DrawnCoins().empty())
      owed = &pack->DrawnCoins();
  for (int i = 0; i < _slotsCount; ++i) {
    const size_t s = static_cast<size_t>(i);
    const bool filled = _cardPool && _cardPool->HasIndex(i);
    if (s < _containers.size() && _containers[s]) _containers[s]->SetActive(filled);
    if (!filled) continue;
    CardParameters* card = _cardPool->GetCard(i);
    if (owed) coins_[s] = (*owed)[s];
    // -1 tells an unknown amount apart from 0, a draw that owes nothing.
    _slots[s]->coinsOwed = owed ? coins_[s] : -1;
    _slots[s]->SetCard(card);
    _slots[s]->SetBacksideButtonActivation(true);
    _slots[s]->SetProgressionPanelActivation(false);
    ++_slotsEnabled;
  }
  if (_cardPool && _cardPool->size() > _slots.size())
    engine::Console::Warning(fmt::format("BoosterRewardUIPanel: {} cards drawn, {} shown", _cardPool->size(), _slots.size()));
  if (_helper) _helper->AdjustContentPanel(_slotsEnabled);
  if (_countText) _countText->SetText(fmt::format("0/{}", _slotsEnabled));
  if (_view) _view->SetActive(true);
}

bool BoosterRewardUIPanel::revealed(int index) const {
  return index >= 0 && static_cast<size_t>(index) < revealed_.size() && revealed_[static_cast<size_t>(index)];
}

void BoosterRewardUIPanel::RevealCard(int index) {
  if (index < 0 || index >= _slotsEnabled || revealed(index)) return;
  const size_t s = static_cast<size_t>(index);
  // Set before the payment, so a repeated call for this slot returns at the top and cannot pay
  // twice.
  revealed_[s] = true;
  engine::Console::Log("Reveal");
  CardUISlot* slot = _slots[s];
  // A draw the card could not take as progress is paid now, once, from the coins owed.
  if (const int value = coins_[s]; value > 0) {
    engine::PreferenceStore::Transaction saveTogether;
    // Pays no more than is pending: a draw worth 50 with 30 left pays 30 and leaves 0, and a
    // negative balance pays nothing.
    const int paid = std::min(value, std::max(CoinsManager::pendingCoins(), 0));
    CoinsManager::SetPendingCoins(CoinsManager::pendingCoins() - paid);
    CoinsManager::ChangeCoins(paid);
  }
  // The flag belongs to the card, not the draw, so it is set again here: the same card may have
  // gained progress in one slot and owe coins in another.
  if (slot->card) slot->card->SetCanShowCoins(coins_[s] > 0);
  if (_cardsPanelManager) _cardsPanelManager->RevealCard();
  slot->SetBacksideButtonActivation(false);
  slot->SetProgressionPanelActivation(true);
  ShowCard(index);
  if (_countText) {
    int n = 0;
    for (bool r : revealed_) n += r;
    _countText->SetText(fmt::format("{}/{}", n, _slotsEnabled));
  }
}

void BoosterRewardUIPanel::ShowCard(int index) {
  if (index >= 0 && static_cast<size_t>(index) < _slots.size()) _slots[static_cast<size_t>(index)]->Turn();
}

void BoosterRewardUIPanel::Hide() {
  if (_view) _view->SetActive(false);
  for (CardUISlot* slot : _slots) {
    slot->SetBacksideButtonActivation(true);
    if (slot->card) slot->card->SetCanShowCoins(false);
  }
  if (_cardPool) _cardPool->ClearList();
  _slotsEnabled = 0;
  if (_cardsPanelManager) _cardsPanelManager->Refresh();
}
