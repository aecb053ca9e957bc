/*
 * Builds the full-screen curtain in layers: background, two tilted stripes, a net of thin cords,
 * the name and the loading line. Everything drawn sits under one screen object whose UIView shows
 * and hides it as a whole. The controlling LoadingUIView goes on the canvas root above it, so
 * hiding the screen leaves the controller's own object alone.
 */
#include "scenes/loader/LoadingCurtain.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIView.h"
#include "game/progression/LoadingUIView.h"
#include "scenes/menu/MenuStyle.h"
#include "scenes/menu/MenuUi.h"

namespace netkick::scenes {

using namespace engine;

void BuildLoadingCurtain(const MenuStyle& style) {
  const MenuStyle::Curtain& c = style.curtain;
  Canvas* canvas = menu::MakeCanvas("LoadingCanvas", 1000);
  RectTransform* root = &canvas->rectTransform();
  RectTransform* screen = ui::Fill("LoadingView", root);
  ui::Paint(screen, c.background);
  screen->Object().AddComponent<CanvasGroup>();
  auto* view = screen->Object().AddComponent<UIView>();
  view->startHidden = true;
  // With no duration the curtain covers the screen at once, so nothing of the scene change is
  // seen; only its going away takes time.
  view->showAnimation.duration = 0;
  view->hideAnimation.duration = 0.35f;

  // Two stripes across the screen, tilted like a scarf.
  for (auto [name, y, colour] : {std::tuple{"RedStripe", 260.0f, c.redStripe}, std::tuple{"YellowStripe", 140.0f, c.yellowStripe}}) {
    // Tilted by 12 degrees, a length of 4200 still spans about 4108 across and rises by about 873.
    RectTransform* stripe = ui::Box(name, screen, Vector2(0.5f, 0.5f), Vector2(0, y), Vector2(4200, 90));  // past the sides of a wide screen too
    stripe->transform().SetLocalEulerAngles(Vector3(0, 0, -12));
    ui::Paint(stripe, colour);
  }
  // A strip of net under the name: thin cords in a grid.
  RectTransform* net = ui::Box("Net", screen, Vector2(0.5f, 0.5f), Vector2(0, -60), Vector2(900, 160));
  Color cord = c.net;
  // Only the copy's opacity changes, so the style keeps its own colour.
  cord.a = c.netOpacity;
  // Nineteen upright cords divide the width of 900 into steps of 50, and the five level ones below
  // divide the height of 160 into steps of 40. The division must be in floats: whole numbers would
  // put all but the last cord at 0.
  for (int i = 0; i <= 18; ++i) ui::Paint(ui::Box("Cord", net, Vector2(i / 18.0f, 0.5f), Vector2(0, 0), Vector2(4, 160)), cord);
  for (int j = 0; j <= 4; ++j) ui::Paint(ui::Box("Cord", net, Vector2(0.5f, j / 4.0f), Vector2(0, 0), Vector2(900, 4)), cord);
  ui::Write(ui::Box("Logo", screen, Vector2(0.5f, 0.5f), Vector2(0, -60), Vector2(900, 220)), "NETKICK",
            {150, c.logo, TextAnchor::MiddleCenter, true, true});
  ui::WriteKey(ui::Box("Loading", screen, Vector2(0.5f, 0.5f), Vector2(0, -320), Vector2(900, 90)), "common_loading",
               {52, c.loadingText, TextAnchor::MiddleCenter, false, false});

  auto* curtain = root->Object().AddComponent<LoadingUIView>();
  curtain->_loadingView = view;
}

}  // namespace netkick::scenes
