#pragma once
// A booster for sale on the card screen: its price and how many cards it gives, and the button
// that pays for it and opens it. Price and cards are saved in one store transaction, so a kill
// at any moment keeps both or neither.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class BoosterAbstractSO;
class BoosterPackSO;
class CardsPanelManager;

class BoosterUISlot : public engine::Component {
 public:
  static constexpr float kReactivateSeconds = 1;
  static inline engine::Event<> OnBoosterBought;

  BoosterAbstractSO* _booster = nullptr;
  CardsPanelManager* _cardsPanelManager = nullptr;
  engine::Button* _buyButton = nullptr;
  engine::Text* _priceText = nullptr;
  engine::Text* _quantityText = nullptr;

  // The pack whose result pool an opening fills: the booster itself, or a box's pack.
  static BoosterPackSO* PackOf(BoosterAbstractSO* booster);
  // Cards one opening gives: a pack's quantity, or a box's packs times its pack's quantity.
  static int CardsPerOpening(const BoosterAbstractSO* booster);

  void Start() override;
  void Update() override;
  // False when the balance does not cover the price (the coin keeper shows its refusal).
  bool BuyCardBooster();
  void Reactive();

 private:
  float reactivateIn_ = -1;
};
