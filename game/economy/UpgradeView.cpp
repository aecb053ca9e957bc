#include "game/economy/UpgradeView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinsManager.h"
#include "game/economy/UpgradeConfig.h"

namespace {
using IntHandler = engine::Delegate<void(int)>;
using Handler = engine::Delegate<void()>;
}  // namespace

void UpgradeView::OnEnable() { Initialise(); }

void UpgradeView::Initialise() {
  if (initialised_) return;
  initialised_ = true;
  upgradeButton_ = GetComponent<engine::Button>();
  if (upgradeButton_) upgradeButton_->onClick += Handler::Bind<&UpgradeView::Click>(this);
  CoinsManager::onCoinsChanged += IntHandler::Bind<&UpgradeView::SetIfCanBeBought>(this);
}

void UpgradeView::OnDestroy() {
  onUpgradeButtonClicked.Clear();
  if (upgradeButton_) upgradeButton_->onClick.Clear();
  if (initialised_) CoinsManager::onCoinsChanged -= IntHandler::Bind<&UpgradeView::SetIfCanBeBought>(this);
}

void UpgradeView::Setup(UpgradeConfig* config) {
  Initialise();
  upgrade = config;
  currentLevelText_ = config ? "LV. " + std::to_string(config->currentLevel) : "";
  currentPriceText_ = config ? std::to_string(config->currentPrice) : "";
  if (currentLevelLabel) currentLevelLabel->SetText(currentLevelText_);
  if (currentPriceLabel) currentPriceLabel->SetText(currentPriceText_);
  SetAvailable(false);
}

void UpgradeView::SetIfCanBeBought(int currentCoins) {
  if (upgrade) SetAvailable(currentCoins >= upgrade->currentPrice);
}

void UpgradeView::SetAvailable(bool available) {
  interactable_ = available;
  maskShown_ = hasUnavailableMask && !available;
  if (upgradeButton_) upgradeButton_->SetInteractable(available);
  if (unavailableMask) unavailableMask->SetActive(maskShown_);
}

void UpgradeView::Click() {
  if (interactable_) onUpgradeButtonClicked.Invoke(this, upgrade);
}
