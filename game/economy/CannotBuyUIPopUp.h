#pragma once
// The pop-up that tells the player a price is more than their coins: shown whenever the coin
// keeper refuses a purchase while this screen is up, closed by its OK button.
#include "engine/core/Component.h"

namespace engine {
class UIView;
}

class CannotBuyUIPopUp : public engine::Component {
 public:
  engine::SceneObject* panel = nullptr;
  // On a screen the hub shows and hides: the refusals of other screens are not this one's.
  engine::UIView* screen = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void Show();
  void Close();
  bool shown() const;
  bool WantsUpdate() const override { return false; }
};
