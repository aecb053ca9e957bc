#pragma once
// The shop's tabs: one list of items per type and one tab button each. Opening a tab shows its
// list only and marks its button.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/economy/ShopItemTypes.h"

namespace engine {
class Image;
}

class ShopScrollSelect : public engine::Component {
 public:
  struct Tab {
    ShopItemTypes type;
    engine::Image* button = nullptr;
    engine::SceneObject* list = nullptr;
  };
  std::vector<Tab> tabs;
  engine::Color selectedColour{1, 0.79f, 0.24f, 1};
  engine::Color idleColour{0.18f, 0.5f, 0.93f, 1};

  void Start() override;
  void Open(ShopItemTypes type);
  ShopItemTypes current() const { return current_; }
  bool WantsUpdate() const override { return false; }

 private:
  ShopItemTypes current_ = ShopItemTypes::shirt;
};
