#pragma once
// The shop's preview of the user's character: a flat figure painted in the colours of what the
// shop asks it to wear (the selection over the items in use).
#include <vector>

#include "engine/core/Component.h"
#include "game/characters/model/CharacterLook.h"
#include "game/economy/ShopItemData.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine
class ShopController;

class ShopPreview : public engine::Component {
 public:
  struct Parts {
    engine::Image *hair = nullptr, *longHair = nullptr, *head = nullptr, *neck = nullptr, *torso = nullptr;
    engine::Image *armLeft = nullptr, *armRight = nullptr, *sleeveLeft = nullptr, *sleeveRight = nullptr;
    engine::Image *shorts = nullptr, *legLeft = nullptr, *legRight = nullptr, *ankletLeft = nullptr, *ankletRight = nullptr;
  } parts;
  engine::RectTransform* figure = nullptr;  // scaled by the build
  ShopController* shop = nullptr;
  CharacterLook base;
  CharacterLook shown;

  void Awake() override;
  void OnDestroy() override;
  void Wear(std::vector<ShopItemData> items);
  bool WantsUpdate() const override { return false; }
};
