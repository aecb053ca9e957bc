#pragma once
// One card's face on the card screen (a tile of the collection, an equip slot, a revealed
// card): its tier colour, name and level, or a lock while the card is not collected.
#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class CardParameters;

class CardUISlot : public engine::Component {
 public:
  engine::Image* face = nullptr;
  engine::Text* nameText = nullptr;
  engine::Text* levelText = nullptr;
  engine::SceneObject* lockedMark = nullptr;
  engine::SceneObject* selectedMark = nullptr;
  CardParameters* card = nullptr;

  void Show(CardParameters* shown, bool selected = false);
  bool WantsUpdate() const override { return false; }
};
