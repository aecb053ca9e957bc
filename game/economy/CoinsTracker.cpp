/*
 * Keeps a text label in step with the coin balance. A set balance is written at once, while a
 * change starts a routine that feeds intermediate values to ShowValue and ends in OnCoinsSet. The
 * subscriptions last from Awake to OnDestroy, not just while the object is active.
 */
#include "game/economy/CoinsTracker.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinCountAnimation.h"
#include "game/economy/CoinsManager.h"

namespace {
using IntHandler = engine::Delegate<void(int)>;
}

void CoinsTracker::Awake() {
  CoinsManager::onCoinsChanged += IntHandler::Bind<&CoinsTracker::OnCoinsChanged>(this);
  CoinsManager::onCoinsSet += IntHandler::Bind<&CoinsTracker::OnCoinsSet>(this);
}

void CoinsTracker::OnDestroy() {
  CoinsManager::onCoinsChanged -= IntHandler::Bind<&CoinsTracker::OnCoinsChanged>(this);
  CoinsManager::onCoinsSet -= IntHandler::Bind<&CoinsTracker::OnCoinsSet>(this);
}

// The label's own start value follows too, so the next change counts from what is shown.
void CoinsTracker::OnEnable() { OnCoinsSet(CoinsManager::currentCoins); }

void CoinsTracker::OnCoinsSet(int coins) {
  currentCoins = coins;
  ShowValue(coins);
}

void CoinsTracker::ShowValue(int value) {
  coinsText_ = std::to_string(value);
  if (coinsTextLabel) coinsTextLabel->SetText(coinsText_);
}

void CoinsTracker::OnCoinsChanged(int newCoins) {
  // An inactive label skips the count; OnEnable later picks up the current balance.
  if (Object().activeInHierarchy()) StartRoutine(CountTo(newCoins));
}

engine::Routine CoinsTracker::CountTo(int newCoins) {
  co_await CountCoins(currentCoins, newCoins, coinsTextAnimationDuration,
                      IntHandler::Bind<&CoinsTracker::ShowValue>(this));
  // Moves the start value on, so the next count begins at this balance.
  OnCoinsSet(newCoins);
}
