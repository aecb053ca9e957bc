#include "game/economy/UpgradeView.h"

#include "game/economy/CoinsManager.h"
#include "game/economy/UpgradeConfig.h"

namespace {
using IntHandler = engine::Delegate<void(int)>;
}

void UpgradeView::OnEnable() { Initialise(); }

void UpgradeView::Initialise() {
  if (initialised_) return;
  initialised_ = true;
  CoinsManager::onCoinsChanged += IntHandler::Bind<&UpgradeView::SetIfCanBeBought>(this);
}

void UpgradeView::OnDestroy() {
  onUpgradeButtonClicked.Clear();
  if (initialised_) CoinsManager::onCoinsChanged -= IntHandler::Bind<&UpgradeView::SetIfCanBeBought>(this);
}

void UpgradeView::Setup(UpgradeConfig* config) {
  Initialise();
  upgrade = config;
  currentLevelText_ = config ? "LV. " + std::to_string(config->currentLevel) : "";
  currentPriceText_ = config ? std::to_string(config->currentPrice) : "";
  interactable_ = false;
  maskShown_ = hasUnavailableMask;
}

void UpgradeView::SetIfCanBeBought(int currentCoins) {
  if (!upgrade) return;
  interactable_ = currentCoins >= upgrade->currentPrice;
  maskShown_ = hasUnavailableMask && currentCoins < upgrade->currentPrice;
}

void UpgradeView::Click() {
  if (interactable_) onUpgradeButtonClicked.Invoke(this, upgrade);
}
