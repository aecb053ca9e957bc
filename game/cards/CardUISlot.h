#pragma once
// One card wherever it shows: a tile of the collection, an equip slot, a card of a booster's
// reward row, the enlarged preview. Which parts a slot has decides what it shows and does; a
// part left null is simply absent.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class CardParameters;

class CardUISlot : public engine::Component {
 public:
  static constexpr float kTurnSeconds = 0.2f;
  static constexpr float kShineSeconds = 0.6f;

  CardParameters* card = nullptr;  // `_cardData`
  engine::Image* _tierImage = nullptr;      // the tier's frame behind the picture
  engine::Image* _cardIconImage = nullptr;  // the card's picture
  engine::Text* _cardNameText = nullptr;
  engine::Image* _nameStrip = nullptr;  // tier coloured band under the name
  engine::Text* _levelText = nullptr;
  std::vector<engine::Image*> _stars;
  engine::SceneObject* _lockedImage = nullptr;
  engine::Text* _lockedNumberText = nullptr;
  engine::SceneObject* _equippedPanel = nullptr;  // the border of a card the character holds
  engine::SceneObject* _upgradeIcon = nullptr;    // an upgrade is waiting to be paid for
  engine::SceneObject* _progressionPanel = nullptr;
  engine::Image* _progressionBarImage = nullptr;
  engine::Text* _progressionText = nullptr;
  engine::SceneObject* _maxedPanel = nullptr;
  engine::SceneObject* _upgradePanel = nullptr;  // the preview's upgrade button with its price
  engine::Text* _upgradePriceText = nullptr;
  engine::SceneObject* _coinsPanel = nullptr;  // a reward card drawn as coins
  engine::Text* _coinsText = nullptr;
  engine::SceneObject* _backsideImage = nullptr;  // a reward card still face down
  engine::Button* _backsideButton = nullptr;
  engine::SceneObject* _equipButton = nullptr;  // an equip slot's button while a card is picked
  engine::Image* _shine = nullptr;
  // Accuracy, agility, range, reaction: the preview's attribute rows.
  std::vector<engine::Text*> _attributeTexts;
  std::vector<engine::SceneObject*> _attributeElements;
  bool _canShowProgression = true;
  bool equipped = false;
  // A reward card's own draw: the coins it owes (0: it gained progress); -1 reads the card.
  int coinsOwed = -1;

  // Shows a card: its shine is due after the card's delay, and the slot refreshes.
  void SetCard(CardParameters* shown);
  void UpdateCardUI();
  void SetEquipped(bool value);
  void SetBacksideButtonActivation(bool value);
  void SetProgressionPanelActivation(bool value);
  // The reveal's turn: from edge-on (90 degrees about the vertical axis) back to the face.
  void Turn();
  void PlayShiny();
  bool turning() const { return turnLeft_ > 0; }
  bool shining() const { return shineLeft_ > 0; }

  void Update() override;
  void OnDestroy() override;

 private:
  void Subscribe(CardParameters* to);
  float turnLeft_ = 0;
  float shineLeft_ = 0;
  float shineDue_ = -1;  // seconds until the scheduled shine; negative when none
  CardParameters* subscribed_ = nullptr;
};
