/*
 * Builds the title screen: it loads the menu style once, uses it to make whatever run-wide
 * managers do not exist yet, then draws the title with it. The managers come first, so the
 * language controller is there before the title writes its keyed texts. The title itself is a
 * stack of siblings under one canvas, painted from back to front. Its start button carries a
 * component that passes the press on to the level flow.
 */
#include "scenes/loader/LoaderScene.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/loader/RunManagers.h"
#include "scenes/loader/TitleStartButton.h"
#include "scenes/menu/MenuStyle.h"
#include "scenes/menu/MenuUi.h"

namespace netkick::scenes {
namespace {

using namespace engine;

// A beach at sunset: sky, sun, sea and sand, with the name and the start button.
void BuildTitle(const MenuStyle& style) {
  const MenuStyle::Title& t = style.title;
  Canvas* canvas = menu::MakeCanvas("TitleCanvas", 0);
  RectTransform* root = &canvas->rectTransform();
  menu::Gradient(ui::Fill("Sky", root), t.skyTop, t.skyBottom);
  // The sea and the sand are added after the sun and so are drawn over its lower part, which makes
  // it look half sunk. The disc takes no touches, being pure decoration.
  ui::Disc(ui::Box("Sun", root, Vector2(0.5f, 0.5f), Vector2(0, -90), Vector2(440, 440)), t.sun)->raycastTarget = false;
  RectTransform* sea = ui::Band("Sea", root, 0.5f, -150, 160);
  ui::Paint(sea, t.sea)->raycastTarget = false;
  RectTransform* sand = ui::Band("Sand", root, 0, 420, 840);
  menu::Gradient(sand, t.sand, t.sandShadow);

  const float y = t.titleY;
  // The shadow is the same word at the same size, 8 to the right and 10 lower. It must be written
  // before the title to lie beneath it. With a titleY of 500, the shadow sits at 490 and the
  // tagline at 330.
  ui::Write(ui::Box("TitleShadow", root, Vector2(0.5f, 0.5f), Vector2(8, y - 10), Vector2(1000, 260)), "NETKICK",
            {t.titleSize, t.titleShadow, TextAnchor::MiddleCenter, true, false});
  ui::Write(ui::Box("Title", root, Vector2(0.5f, 0.5f), Vector2(0, y), Vector2(1000, 260)), "NETKICK",
            {t.titleSize, t.titleColor, TextAnchor::MiddleCenter, true, false});
  ui::WriteKey(ui::Box("Tagline", root, Vector2(0.5f, 0.5f), Vector2(0, y - 170), Vector2(900, 80)), "boot_tip_swipe",
               {40, t.tagline, TextAnchor::MiddleCenter, false, false});

  Button* start = ui::ChunkyButton("StartButton", root, Vector2(0.5f, 0.5f), Vector2(0, t.buttonY), Vector2(560, 190),
                                   "menu_play", style.start);
  auto* press = start->Object().AddComponent<TitleStartButton>();
  // The component has no other way to find its button; left empty, it would subscribe to nothing
  // and the press would go unheard.
  press->button = start;
  ui::Write(ui::Box("Version", root, Vector2(0.5f, 0), Vector2(0, 60), Vector2(600, 50)), "v" + Application::version(),
            {32, t.tagline, TextAnchor::MiddleCenter, false, false});
}

}  // namespace

void BuildLoaderScene(Scene&) {
  MenuStyle style = MenuStyle::Load();
  EnsureRunManagers(style);
  BuildTitle(style);
}

}  // namespace netkick::scenes
