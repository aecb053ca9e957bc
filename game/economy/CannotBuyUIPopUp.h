#pragma once
// The pop-up that tells the player a price is more than their coins: shown whenever the coin
// keeper refuses a purchase while this screen is up, closed by its OK button.
#include "engine/core/Component.h"

class CannotBuyUIPopUp : public engine::Component {
 public:
  engine::SceneObject* panel = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void Show();
  void Close();
  bool shown() const;
  bool WantsUpdate() const override { return false; }
};
