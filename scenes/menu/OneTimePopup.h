#pragma once
// A screen's explanatory pop-up, shown the first time the screen opens on this device.
#include <string>

namespace engine {
class RectTransform;
}  // namespace engine

namespace netkick::scenes {

struct MenuStyle;

namespace menu {

// Places the pop-up of `id` (texts "popup_<id>_title" and "popup_<id>_body") inside `screen`.
// Its invoker starts when the screen is first shown, so a screen built hidden waits for the
// player to open it.
void BuildOneTimePopup(engine::RectTransform* screen, const MenuStyle& style, const std::string& id);

}  // namespace menu
}  // namespace netkick::scenes
