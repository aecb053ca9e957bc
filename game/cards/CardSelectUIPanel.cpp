/*
 * Shows the preview when a card is picked and hides it when the character's cards change or Hide
 * is called. Start subscribes to both events and OnDestroy unsubscribes.
 */
#include "game/cards/CardSelectUIPanel.h"

#include "engine/core/SceneObject.h"
#include "game/cards/CardUISlot.h"
#include "game/cards/CardsPanelManager.h"
#include "game/cards/CharacterDataSO.h"

namespace {
using Handler = engine::Delegate<void()>;
}

void CardSelectUIPanel::Start() {
  if (_view) _view->SetActive(false);
  CardsPanelManager::OnCardSelected += Handler::Bind<&CardSelectUIPanel::ShowCard>(this);
  if (_charData) {
    _charData->OnCardChanged += Handler::Bind<&CardSelectUIPanel::Hide>(this);
    // Remembered separately, so OnDestroy unsubscribes from the same object even if _charData has
    // changed by then.
    subscribed_ = _charData;
  }
}

void CardSelectUIPanel::OnDestroy() {
  // The event is static and outlives the panel; a handler left behind would call a destroyed
  // object.
  CardsPanelManager::OnCardSelected -= Handler::Bind<&CardSelectUIPanel::ShowCard>(this);
  if (subscribed_) subscribed_->OnCardChanged -= Handler::Bind<&CardSelectUIPanel::Hide>(this);
}

bool CardSelectUIPanel::shown() const { return _view && _view->activeSelf(); }

void CardSelectUIPanel::ShowCard() {
  if (_card && _cardsPanelManager) _card->SetCard(_cardsPanelManager->selected());
  if (_view) _view->SetActive(true);
}

void CardSelectUIPanel::Hide() {
  // Read before the view is switched off, so only a panel that was open deselects the card and
  // raises OnCardDeselect.
  const bool was = shown();
  if (_view) _view->SetActive(false);
  if (!was) return;
  if (_cardsPanelManager) _cardsPanelManager->DeselectCard();
  OnCardDeselect.Invoke();
}

void CardSelectUIPanel::BuyUpgrade() {
  if (_card && _cardsPanelManager && _cardsPanelManager->BuyCardUpgrade(_card->card)) _card->UpdateCardUI();
}
