#pragma once
// The look shop's screen: one view per item under its type's tab, a selection of one item
// tried on the preview, the buy button and wearing what is owned. Everything a click changes
// is saved at once; a purchase saves the payment and the goods in one store transaction.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "game/economy/ShopItemData.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class ShopItemView;

class ShopController : public engine::Component {
 public:
  engine::Button* buyButton = nullptr;
  engine::SceneObject* buyButtonVisuals = nullptr;  // the dimming shown while nothing can be bought
  engine::Text* priceText = nullptr;
  std::vector<ShopItemView*> itens;  // the item views, set up by the scene
  std::vector<ShopItemData> shopItensData;
  std::vector<ShopItemData*> selectedItems;  // holds at most one item
  ShopItemData* selectedItem = nullptr;

  // Raised with the items in use whenever what is worn may have changed.
  static inline engine::Event<std::vector<ShopItemData>> onCustomizationChange;
  // Raised with what the preview should wear: the selection completed by the items in use.
  engine::Event<std::vector<ShopItemData>> onPreviewChange;
  static inline engine::Event<> OnItemBuy;

  // Loads the copies from the store; the views are set up once they are added.
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

  void OnItemClick(ShopItemView* view);
  void SelectItem(ShopItemData& item);
  void UseItem(ShopItemData& item);
  void BuyItens();
  void DeselectItems();
  void ResetScreen();
  std::vector<ShopItemData> GetItemsUsed() const;
  ShopItemData* Find(const std::string& id);
  // Every copy's flags, in one transaction.
  void SaveData() const;
  void RefreshViews();

 private:
  void RefreshBuyButton();
  void ShowPreview();
};
