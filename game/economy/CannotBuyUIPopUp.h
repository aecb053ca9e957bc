#pragma once
// The pop-up that tells the player a price is more than their coins: shown whenever the coin
// keeper refuses a purchase while this screen is up, closed by its OK button. When screens are
// stacked (the shop over the versus screen) only the newest pop-up that could show does, so no
// refusal is left waiting beneath for the screen below.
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

 private:
  bool CanShow() const;
};
