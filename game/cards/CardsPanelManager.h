#pragma once
// The card screen's keeper: the collection tiles, the character's equip slots with the five
// attribute totals, the card picked for the preview (the selection pool), card upgrades, and
// the count of a booster's cards still face down (the reveal-background button, which closes
// the reward row, shows once the last one is turned).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

namespace engine {
class Text;
}
class CardCatalog;
class CardParameters;
class CardPoolSO;
class CardUISlot;
class CharacterDataSO;

class CardsPanelManager : public engine::Component {
 public:
  static inline engine::Event<> OnCardSelected;
  static inline engine::Event<> OnCardEquipped;

  CardCatalog* catalog = nullptr;
  CharacterDataSO* character = nullptr;
  CardPoolSO* selectionPool = nullptr;  // `_cardPool`: the card picked on the screen
  std::vector<CardUISlot*> collection;  // one per card of the collection, in its order
  std::vector<CardUISlot*> equipSlots;
  std::vector<engine::Text*> attributeValues;  // Accuracy, Composure, Range, Reaction, Agility
  engine::Text* collectedText = nullptr;       // "12/36"
  engine::SceneObject* _revealBackgroundButton = nullptr;
  int _cardsToReveal = 0;
  int _maxCardsQuantity = 0;

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  // A new opening of `cardQuantity` cards, none of them turned yet.
  void Reset(int cardQuantity);
  // One more card of the opening turned.
  void RevealCard();

  // Picks a collected card for the preview; the equip slots offer their button unless the
  // character already holds it.
  void SelectCard(CardParameters* card);
  CardParameters* selected() const;
  void DeselectCard();
  // Puts the picked card into the character's slot (saved); the pick is cleared.
  bool EquipCard(int slot);
  // Pays the card's upgrade price (unless its upgrade is free) and raises its level, in one
  // store transaction; a price above the balance raises the coin keeper's refusal.
  bool BuyCardUpgrade(CardParameters* card);
  void Refresh();

 private:
  void OnCharacterChanged();
  CharacterDataSO* subscribed_ = nullptr;
};
