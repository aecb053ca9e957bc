#pragma once
// The enlarged preview of the card picked on the card screen: its picture, level, progress and
// attributes, its upgrade button with the price while an upgrade waits, and a close button.
// It opens when a card is picked and closes when the card goes into a slot or is let go.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

class CardUISlot;
class CardsPanelManager;
class CharacterDataSO;

class CardSelectUIPanel : public engine::Component {
 public:
  static inline engine::Event<> OnCardDeselect;

  CardUISlot* _card = nullptr;  // the preview slot
  CardsPanelManager* _cardsPanelManager = nullptr;
  CharacterDataSO* _charData = nullptr;
  engine::SceneObject* _view = nullptr;

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void ShowCard();
  void Hide();
  bool shown() const;
  // The preview's upgrade button.
  void BuyUpgrade();

 private:
  CharacterDataSO* subscribed_ = nullptr;
};
