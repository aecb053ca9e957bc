/*
 * Shows the item list of one type at a time, starting with the first tab's, and colours the tab
 * buttons to match.
 */
#include "game/economy/ShopScrollSelect.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

void ShopScrollSelect::Start() {
  if (!tabs.empty()) Open(tabs.front().type);
}

void ShopScrollSelect::Open(ShopItemTypes type) {
  current_ = type;
  for (Tab& tab : tabs) {
    bool open = tab.type == type;
    if (tab.list) tab.list->SetActive(open);
    if (tab.button) tab.button->SetColor(open ? selectedColour : idleColour);
  }
}
