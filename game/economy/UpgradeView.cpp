#include "game/economy/UpgradeView.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinsManager.h"
#include "game/economy/UpgradeConfig.h"
#include "game/economy/UpgradeScreen.h"

namespace {
using IntHandler = engine::Delegate<void(int)>;
using Handler = engine::Delegate<void()>;
using UpgradeHandler = engine::Delegate<void(Upgrade)>;
}  // namespace

void UpgradeView::OnEnable() { Initialise(); }

void UpgradeView::Initialise() {
  if (initialised_) return;
  initialised_ = true;
  upgradeButton_ = GetComponent<engine::Button>();
  if (upgradeButton_) upgradeButton_->onClick += Handler::Bind<&UpgradeView::Click>(this);
  CoinsManager::onCoinsChanged += IntHandler::Bind<&UpgradeView::SetIfCanBeBought>(this);
  UpgradeScreen::onUpgradeBought += UpgradeHandler::Bind<&UpgradeView::OnUpgradeAnnounced>(this);
}

// Any screen's sale (this one's too) moves a level on after the balance has changed.
void UpgradeView::OnUpgradeAnnounced(Upgrade) { SetIfCanBeBought(CoinsManager::currentCoins); }

void UpgradeView::OnDestroy() {
  onUpgradeButtonClicked.Clear();
  if (upgradeButton_) upgradeButton_->onClick.Clear();
  if (!initialised_) return;
  CoinsManager::onCoinsChanged -= IntHandler::Bind<&UpgradeView::SetIfCanBeBought>(this);
  UpgradeScreen::onUpgradeBought -= UpgradeHandler::Bind<&UpgradeView::OnUpgradeAnnounced>(this);
}

void UpgradeView::Setup(UpgradeConfig* config) {
  Initialise();
  upgrade = config;
  ShowTexts();
  // Whether the balance covers the price is known now; waiting for the next change of the
  // balance left a screen with enough coins unable to sell anything.
  if (upgrade)
    SetIfCanBeBought(CoinsManager::currentCoins);
  else
    SetAvailable(false);
}

void UpgradeView::ShowTexts() {
  currentLevelText_ = upgrade ? "LV. " + std::to_string(upgrade->currentLevel) : "";
  currentPriceText_ = upgrade ? std::to_string(upgrade->currentPrice) : "";
  bonusText_ = upgrade ? fmt::format("+{:g}%", upgrade->Percentage()) : "";
  if (currentLevelLabel) currentLevelLabel->SetText(currentLevelText_);
  if (currentPriceLabel) currentPriceLabel->SetText(currentPriceText_);
  if (bonusLabel) bonusLabel->SetText(bonusText_);
}

// The config is shared by every screen that sells it: a purchase elsewhere shows here too.
void UpgradeView::SetIfCanBeBought(int currentCoins) {
  if (!upgrade) return;
  ShowTexts();
  SetAvailable(currentCoins >= upgrade->currentPrice);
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
