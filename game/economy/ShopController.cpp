/*
 * Runs the shop screen over its own copies of the catalogue items. A click selects an item and
 * wears it if it is owned; BuyItens pays for the selected one through CoinsManager and wears it.
 * The handlers change the flags first, then save, refresh the views and raise the preview, so
 * those steps read the final state.
 */
#include "game/economy/ShopController.h"

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/analytics/AnalyticsController.h"
#include "game/economy/CoinsManager.h"
#include "game/economy/ShopItemView.h"

void ShopController::Awake() {
  // The scene builder may have loaded them already, to lay out one view per item.
  if (shopItensData.empty()) shopItensData = ShopItemData::LoadAll();
  // The selection holds pointers into shopItensData, so that vector must not be refilled or
  // resized while an item is selected.
  selectedItems.clear();
  selectedItem = nullptr;
}

void ShopController::Start() {
  RefreshViews();
  onCustomizationChange.Invoke(GetItemsUsed());
  ShowPreview();
}

void ShopController::OnDisable() { onCustomizationChange.Invoke(GetItemsUsed()); }

ShopItemData* ShopController::Find(const std::string& id) {
  for (ShopItemData& item : shopItensData)
    if (item.id == id) return &item;
  return nullptr;
}

void ShopController::OnItemClick(ShopItemView* view) {
  ShopItemData* item = view ? Find(view->itemId) : nullptr;
  if (!item) {
    engine::Console::Warning("Shop: a click on an item the shop does not sell: " + (view ? view->itemId : std::string("?")));
    return;
  }
  SelectItem(*item);
  // An item not yet owned is just selected and tried on; what is worn stays as it was.
  if (item->purchased && item->unlocked) {
    UseItem(*item);
    onCustomizationChange.Invoke(GetItemsUsed());
  }
  SaveData();
  RefreshViews();
  ShowPreview();
}

// The selection holds one item, added once: a second entry of it would be worn and charged twice.
void ShopController::SelectItem(ShopItemData& item) {
  DeselectItems();
  selectedItems.push_back(&item);
  selectedItem = &item;
  item.selected = true;
}

// Wearing is exclusive per type: putting on a second shirt takes off the first but leaves the hair
// alone.
void ShopController::UseItem(ShopItemData& item) {
  for (ShopItemData& other : shopItensData) {
    if (other.type != item.type) continue;
    other.inUse = other.id == item.id;
  }
}

void ShopController::BuyItens() {
  if (!selectedItem) return;
  ShopItemData& item = *selectedItem;
  if (item.unlocked && !item.purchased) {
    // Opened before Buy, because the payment is written to the store inside ChangeCoins and the
    // item's flags later, in SaveData.
    engine::PreferenceStore::Transaction saveTogether;  // the price with the item it bought
    // A refused payment leaves the item unowned and the balance untouched.
    if (CoinsManager::Buy(item.price)) {
      item.purchased = true;
      UseItem(item);
      SaveData();
      engine::Console::Log("Shop: bought " + item.id + " for " + std::to_string(item.price));
      Tarnel::AnalyticsController::Send("shop_purchase", {{"item", item.id}, {"price", item.price}, {"coins_left", CoinsManager::currentCoins}});
    }
  }
  DeselectItems();
  OnItemBuy.Invoke();
  onCustomizationChange.Invoke(GetItemsUsed());
  SaveData();
  RefreshViews();
  ShowPreview();
}

void ShopController::DeselectItems() {
  for (ShopItemData& item : shopItensData) item.selected = false;
  selectedItem = nullptr;
  selectedItems.clear();
}

void ShopController::ResetScreen() {
  DeselectItems();
  onCustomizationChange.Invoke(GetItemsUsed());
  SaveData();
  RefreshViews();
  ShowPreview();
}

// Returns copies, so listeners cannot change the shop's own items through them.
std::vector<ShopItemData> ShopController::GetItemsUsed() const {
  std::vector<ShopItemData> used;
  for (const ShopItemData& item : shopItensData)
    if (item.inUse) used.push_back(item);
  return used;
}

void ShopController::SaveData() const {
  engine::PreferenceStore::Transaction saveTogether;
  for (const ShopItemData& item : shopItensData) item.SaveData();
}

void ShopController::RefreshViews() {
  for (ShopItemView* view : itens) view->Setup(Find(view->itemId));
  RefreshBuyButton();
}

void ShopController::RefreshBuyButton() {
  bool forSale = selectedItem && selectedItem->unlocked && !selectedItem->purchased;
  if (priceText) priceText->SetText(forSale ? std::to_string(selectedItem->price) : "0");
  // Inverted because this object is the dimming: it goes away while the selected item can be
  // bought.
  if (buyButtonVisuals) buyButtonVisuals->SetActive(!forSale);
}

void ShopController::ShowPreview() {
  std::vector<ShopItemData> wear;
  // The selection goes in first and so claims its type: with shirt B selected while shirt A and
  // hair H are worn, the preview gets B and H.
  if (selectedItem) wear.push_back(*selectedItem);
  for (const ShopItemData& item : GetItemsUsed()) {
    bool typeTaken = false;
    for (const ShopItemData& w : wear) typeTaken = typeTaken || w.type == item.type;
    if (!typeTaken) wear.push_back(item);
  }
  onPreviewChange.Invoke(wear);
}
