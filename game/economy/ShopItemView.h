#pragma once
// One item's button in the shop: its picture, the price with a coin while it is for sale, and
// marks for worn, owned, selected and locked.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
struct ShopItemData;
class ShopController;

class ShopItemView : public engine::Component {
 public:
  engine::Image* itemImage = nullptr;
  engine::SceneObject* usingIndicator = nullptr;
  engine::SceneObject* selectedIndicator = nullptr;
  engine::SceneObject* lockedIndicator = nullptr;
  engine::SceneObject* coinsHolder = nullptr;
  engine::SceneObject* ownedIndicator = nullptr;  // bought, not worn
  engine::Text* coinsPrice = nullptr;
  ShopController* controller = nullptr;
  std::string itemId;

  // Shows the item's state; with nothing, only hides the selection mark.
  void Setup(const ShopItemData* item);
  void OnClick();
  bool WantsUpdate() const override { return false; }
};
