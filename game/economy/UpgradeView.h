#pragma once
// One upgrade's buy button: level, price and bonus texts, and whether the button can be
// pressed: at once whenever the balance covers the price, and again after every change of the
// balance (a purchase on another screen included). The button of the view's own object presses
// Click(); texts and mask are optional parts.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "game/economy/Upgrade.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine
class UpgradeConfig;

class UpgradeView : public engine::Component {
 public:
  engine::Event<UpgradeView*, UpgradeConfig*> onUpgradeButtonClicked;
  UpgradeConfig* upgrade = nullptr;
  engine::Ref<engine::Text> currentLevelLabel;
  engine::Ref<engine::Text> currentPriceLabel;
  engine::Ref<engine::Text> bonusLabel;  // "+10%", the level's whole bonus
  engine::Ref<engine::SceneObject> unavailableMask;
  bool hasUnavailableMask = true;  // a mask covers an unaffordable button

  const std::string& currentLevelText() const { return currentLevelText_; }
  const std::string& currentPriceText() const { return currentPriceText_; }
  bool interactable() const { return interactable_; }
  bool maskShown() const { return maskShown_; }

  // Shows the config's level and price and whether the balance covers it.
  void Setup(UpgradeConfig* config);
  const std::string& bonusText() const { return bonusText_; }
  void SetIfCanBeBought(int currentCoins);
  void Click();

  void OnEnable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void Initialise();
  void SetAvailable(bool available);
  void ShowTexts();
  void OnUpgradeAnnounced(Upgrade);
  engine::Ref<engine::Button> upgradeButton_;
  std::string currentLevelText_;
  std::string currentPriceText_;
  std::string bonusText_;
  bool interactable_ = false;
  bool maskShown_ = false;
  bool initialised_ = false;
};
