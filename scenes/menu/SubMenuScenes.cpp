#include "scenes/menu/SubMenuScenes.h"

#include "engine/core/Component.h"  // before Engine.h, whose templates need it complete
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/presentation/ComingSoonScreen.h"
#include "game/progression/LevelManager.h"
#include "scenes/loader/RunManagers.h"
#include "scenes/menu/HubScreens.h"
#include "scenes/menu/MenuStyle.h"
#include "scenes/menu/MenuUi.h"

namespace netkick::scenes {
namespace {

using namespace engine;

// Over the menu and over the versus screen of a match alike.
constexpr int kSortOrder = 80;

void BuildComingSoon(const char* sceneName, const char* prefix, const char* titleKey, const char* lineKey) {
  MenuStyle style = MenuStyle::Load();
  EnsureRunManagers(style);
  Canvas* canvas = menu::MakeCanvas(std::string(prefix) + "Canvas", kSortOrder);
  RectTransform* root = &canvas->rectTransform();
  auto* screen = root->Object().AddComponent<ComingSoonScreen>();
  screen->sceneName = sceneName;
  ui::Paint(root, style.screens.bottom);  // takes every touch meant for what lies beneath
  auto* blend = ui::Fill("Blend", root)->Object().AddComponent<Image>();
  blend->sprite = SpriteFactory::VerticalGradient(256);
  blend->SetColor(style.screens.top);
  blend->raycastTarget = false;
  RectTransform* safe = ui::Fill("Safe", root);
  safe->Object().AddComponent<SafeArea>();
  Button* back = ui::ChunkyButton(std::string(prefix) + "Back", safe, {0, 1}, {140, -100}, {230, 120}, "common_back", style.back);
  back->onClick += Delegate<void()>::Bind<&ComingSoonScreen::Back>(screen);
  ui::WriteKey(ui::Box("Title", safe, {0.5f, 1}, {0, -100}, {560, 120}), titleKey,
               {style.screens.titleSize, style.menu.accent, TextAnchor::MiddleCenter, true, true});
  menu::CoinPill(safe, style, {1, 1}, {-175, -100});
  RectTransform* card = ui::Box("Card", safe, {0.5f, 0.5f}, {0, 40}, {900, 760});
  ui::Paint(card, style.menu.cardEdge, 60);
  ui::Paint(ui::Fill("Face", card, 10), style.screens.panel, 52);
  RectTransform* badge = ui::Box("Badge", card, {0.5f, 1}, {0, -200}, {220, 220});
  ui::Disc(badge, style.menu.accent)->raycastTarget = false;
  ui::Write(ui::Fill("Mark", badge), "...", {110, style.screens.panel, TextAnchor::MiddleCenter, true, false});
  ui::WriteKey(ui::Box("Heading", card, {0.5f, 0.5f}, {0, -30}, {800, 110}), "coming_soon_title",
               {68, style.menu.text, TextAnchor::MiddleCenter, true, true});
  ui::WriteKey(ui::Box("Line", card, {0.5f, 0.5f}, {0, -200}, {780, 200}), lineKey,
               {44, style.menu.muted, TextAnchor::MiddleCenter, false, false})
      ->SetWrap(true);
}

}  // namespace

void BuildShopScene(Scene&) { BuildComingSoon(LevelManager::SHOP_SCENE, "Shop", "menu_shop", "coming_soon_shop"); }
void BuildCardDexScene(Scene&) { BuildComingSoon(LevelManager::CARD_DEX_SCENE, "Cards", "cards_title", "coming_soon_cards"); }
void BuildCustomizeScene(Scene&) {
  BuildComingSoon(LevelManager::CUSTOMIZE_SCENE, "Customize", "shop_title", "coming_soon_customize");
}

}  // namespace netkick::scenes
