/*
 * Keeps the upgrade levels, their buttons and the announced percentages in step. The first
 * SetupUpgrades, from Start or from the game-start event, loads the saved levels and hooks up the
 * buttons. A click then pays, raises the level, saves it and announces the percentages of all
 * upgrades together, not just the one bought.
 */
#include "game/economy/UpgradeScreen.h"

#include "engine/core/Console.h"
#include "game/economy/CoinsManager.h"
#include "game/economy/UpgradeConfig.h"
#include "game/economy/UpgradeView.h"

namespace {
using ClickHandler = engine::Delegate<void(UpgradeView*, UpgradeConfig*)>;
using Handler = engine::Delegate<void()>;
}  // namespace

// Listeners created later in a match (ball, character, meter) hear the value at game start.
void UpgradeScreen::Awake() {
  if (gameStart) *gameStart += Handler::Bind<&UpgradeScreen::SetupUpgrades>(this);
}

void UpgradeScreen::Start() { SetupUpgrades(); }

void UpgradeScreen::OnDestroy() {
  if (gameStart) *gameStart -= Handler::Bind<&UpgradeScreen::SetupUpgrades>(this);
  for (UpgradeView* view : upgradeViews)
    if (view) view->onUpgradeButtonClicked -= ClickHandler::Bind<&UpgradeScreen::UpgradeViewClicked>(this);
}

void UpgradeScreen::SetupUpgrades() {
  // A repeat call must not reach the loop below: it would add the click handler a second time, and
  // one click would then buy two levels.
  if (upgradesSet) {
    // The configs are shared with every other screen that sells them: a level bought there
    // counts here too.
    for (const auto& config : upgrades)
      if (config) currentUpgrade.Percentage(config->upgradeType) = config->Percentage();
    onUpgradeBought.Invoke(currentUpgrade);
    return;
  }
  // A mismatch is only logged. With three configs and two views, the third config still loads its
  // level and counts in the announcement, but has no button here.
  if (upgrades.size() != upgradeViews.size())
    engine::Console::Error("UpgradeScreen: there should be one Upgrade View for each Upgrade Config set.");
  for (size_t i = 0; i < upgrades.size(); ++i) {
    UpgradeConfig* config = upgrades[i].get();
    if (!config) continue;
    config->SetLevel(config->LoadSavedLevel());
    currentUpgrade.Percentage(config->upgradeType) = config->Percentage();
    if (i < upgradeViews.size() && upgradeViews[i]) {
      upgradeViews[i]->Setup(config);
      upgradeViews[i]->onUpgradeButtonClicked += ClickHandler::Bind<&UpgradeScreen::UpgradeViewClicked>(this);
    }
  }
  onUpgradeBought.Invoke(currentUpgrade);
  upgradesSet = true;
}

void UpgradeScreen::UpgradeViewClicked(UpgradeView* view, UpgradeConfig* config) {
  // The null test comes first so that nothing is charged without a config. The price is that of
  // the current level: at level 2 with an increment of 100 this click costs 200, and the next one
  // 300.
  if (!config || !CoinsManager::Buy(config->currentPrice)) return;
  config->SetLevel(config->currentLevel + 1);
  currentUpgrade.Percentage(config->upgradeType) = config->Percentage();
  config->SaveLevel();
  if (view) view->Setup(config);
  onUpgradeBought.Invoke(currentUpgrade);
}
