/*
 * Writes the balance found in the preference store into text labels. PlayerCurrencyUIView does so
 * at start and after each onCoinsChanged event, which CoinsManager raises once the store holds the
 * new value; PlayerCoinView reads it again on each update. Without a text component the string is
 * still kept for callers.
 */
#include "game/economy/PlayerCurrencyUIView.h"

#include <fmt/format.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinsManager.h"

namespace {
using IntHandler = engine::Delegate<void(int)>;
}

std::string SavedBalanceText() {
  return fmt::format("{0}", engine::PreferenceStore::GetInt(CoinsManager::CURRENT_COINS_KEY, 0));
}

void PlayerCurrencyUIView::Start() {
  if (_getTextOnStart) _currencyText = GetComponent<engine::Text>();
  ShowBalance();
  CoinsManager::onCoinsChanged += IntHandler::Bind<&PlayerCurrencyUIView::OnCoinsChanged>(this);
  // Lets OnDestroy skip the unsubscribe when Start has not run.
  subscribed_ = true;
}

void PlayerCurrencyUIView::OnDestroy() {
  if (subscribed_) CoinsManager::onCoinsChanged -= IntHandler::Bind<&PlayerCurrencyUIView::OnCoinsChanged>(this);
}

// The saved balance, not the value passed: both are the same after every change.
void PlayerCurrencyUIView::OnCoinsChanged(int) { ShowBalance(); }

void PlayerCurrencyUIView::ShowBalance() {
  currencyText_ = SavedBalanceText();
  if (_currencyText) _currencyText->SetText(currencyText_);
}

void PlayerCoinView::Update() {
  text_ = SavedBalanceText();
  if (auto* label = GetComponent<engine::Text>()) label->SetText(text_);
}
