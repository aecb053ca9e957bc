#pragma once
// The card screen: the whole collection (cards not collected show a lock), the user's equip
// slots with the five attributes they add up to, boosters for sale and the reveal of each card
// a booster gives. A booster's price and its cards are saved in one store transaction.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Text;
}
class BoosterPackSO;
class CardCatalog;
class CardParameters;
class CardUISlot;
class CharacterDataSO;

class CardsPanelManager : public engine::Component {
 public:
  CardCatalog* catalog = nullptr;
  CharacterDataSO* character = nullptr;
  std::vector<CardUISlot*> collection;  // one per card of the catalogue, in its order
  std::vector<CardUISlot*> equipSlots;
  std::vector<engine::Text*> attributeValues;  // Accuracy, Composure, Range, Reaction, Agility
  std::vector<BoosterPackSO*> boosters;
  // The reveal: the panel, its card and how many of the booster's cards are still to show.
  engine::SceneObject* rewardPanel = nullptr;
  CardUISlot* rewardCard = nullptr;
  engine::Text* rewardCount = nullptr;
  int selectedSlot = 0;

  void Start() override;
  bool WantsUpdate() const override { return false; }

  void SelectSlot(int index);
  // Puts the collection's card into the selected slot (a card not collected stays out).
  void EquipFromCollection(int index);
  // Pays for the booster and opens it, or raises the coin keeper's refusal.
  bool BuyBooster(int index);
  void RevealNext();
  const std::vector<CardParameters*>& revealed() const { return reward_; }
  int shownReward() const { return rewardShown_; }
  void Refresh();

 private:
  std::vector<CardParameters*> reward_;
  int rewardShown_ = 0;
};
