#pragma once
// Sells the three upgrades level by level and announces the resulting percentages to the match
// code (ball, user's character, special meter) through onUpgradeBought.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "game/economy/Upgrade.h"

class UpgradeConfig;
class UpgradeView;

class UpgradeScreen : public engine::Component {
 public:
  static inline engine::Event<Upgrade> onUpgradeBought;
  // The match's game-start event, handed by the scene that shows the screen (the match stands
  // above the economy); each game start announces the upgrades again.
  engine::Event<>* gameStart = nullptr;

  std::vector<std::shared_ptr<UpgradeConfig>> upgrades;
  std::vector<UpgradeView*> upgradeViews;  // one per upgrade, same order
  Upgrade currentUpgrade;
  bool upgradesSet = false;

  // Loads the saved levels once and announces them; later calls only announce again.
  void SetupUpgrades();
  void UpgradeViewClicked(UpgradeView* view, UpgradeConfig* config);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }
};
