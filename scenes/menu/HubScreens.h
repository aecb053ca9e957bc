#pragma once
// The screens the menu hub opens over the menu (options, upgrades; the tour screens are in
// TourScreens.h), their shared frame, and the row of hub entries.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class RectTransform;
class UIView;
}  // namespace engine
class CannotBuyUIPopUp;
class CardAlert;
class MenuHub;

namespace netkick::scenes {

struct MenuStyle;

namespace menu {

// A full screen over the menu: the backdrop, a safe-area body, a title, the coin counter and a
// back button that closes it through the hub.
struct ScreenParts {
  engine::UIView* view = nullptr;
  engine::RectTransform* body = nullptr;  // inside the safe area
};
ScreenParts MakeScreen(const std::string& name, engine::RectTransform* root, const std::string& titleKey,
                       const MenuStyle& style, MenuHub* hub);
// The balance with its coin, following every change.
void CoinPill(engine::RectTransform* parent, const MenuStyle& style, engine::Vector2 anchor, engine::Vector2 position);

// The hub's entries between the opponent card and the play button.
void BuildHubEntries(engine::RectTransform* root, const MenuStyle& style, MenuHub* hub);

// An on/off row of the options screen, saved under `key`.
struct ToggleRowSpec {
  std::string key, labelKey;
  bool defaultOn = false;
};
engine::UIView* BuildOptionsScreen(engine::RectTransform* root, const MenuStyle& style, MenuHub* hub,
                                   const std::vector<ToggleRowSpec>& toggles);
// The options screen's extra rows, from assets/scenes/options.json (none when it is missing).
std::vector<ToggleRowSpec> LoadToggleRows();
// Over the screen, hidden until the coin keeper refuses a price; its OK button closes it.
// A red "!" at the top right corner of `owner`, shown by the returned alert (booster or catalog
// still to be given).
CardAlert* AddCardAlert(engine::RectTransform* owner, const std::string& name, float size, const MenuStyle& style);
CannotBuyUIPopUp* BuildCannotBuyPopUp(engine::RectTransform* parent, const MenuStyle& style, const std::string& prefix);
engine::UIView* BuildUpgradesScreen(engine::RectTransform* root, const MenuStyle& style, MenuHub* hub);

}  // namespace menu
}  // namespace netkick::scenes
