/*
 * Turns an item's flags into the marks and price on its button, and passes clicks to the
 * controller, which calls Setup again once it has handled them.
 */
#include "game/economy/ShopItemView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/economy/ShopController.h"
#include "game/economy/ShopItemData.h"

void ShopItemView::Setup(const ShopItemData* item) {
  if (!item) {
    if (selectedIndicator) selectedIndicator->SetActive(false);
    return;
  }
  itemId = item->id;
  if (usingIndicator) usingIndicator->SetActive(item->inUse);
  if (selectedIndicator) selectedIndicator->SetActive(item->selected);
  if (lockedIndicator) lockedIndicator->SetActive(!item->unlocked);
  // For sale means unlocked and not yet bought, so a locked item hides its price holder.
  if (coinsHolder) coinsHolder->SetActive(item->unlocked && !item->purchased);
  if (ownedIndicator) ownedIndicator->SetActive(item->purchased && !item->inUse);
  if (coinsPrice) coinsPrice->SetText(std::to_string(item->price));
}

void ShopItemView::OnClick() {
  if (controller) controller->OnItemClick(this);
}
