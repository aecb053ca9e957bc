/*
 * Builds three screens above the menu: two item shops from one shared builder, and a card screen.
 * Each starts from a common frame and hangs its widgets under the frame's safe rectangle. The
 * builders create controller components, fill their fields with the labels, images and objects
 * just made, and bind button clicks to them; the controllers then run the screen. Order matters:
 * item data is loaded before the tabs loop over it, the card panel gets its character before slots
 * and preview read it, and overlays are made last so that they draw on top.
 */
#include "scenes/menu/SubMenuScenes.h"

#include "engine/core/Component.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/cards/BoosterBoxSO.h"
#include "game/cards/BoosterPackSO.h"
#include "game/cards/BoosterRewardUIHelper.h"
#include "game/cards/BoosterRewardUIPanel.h"
#include "game/cards/BoosterUISlot.h"
#include "game/cards/CardAlert.h"
#include "game/cards/CardPoolSO.h"
#include "game/cards/CardSelectUIPanel.h"
#include "game/cards/CardUISpawner.h"
#include "game/cards/CardCatalog.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CardUISlot.h"
#include "game/cards/CharacterDataSO.h"
#include "game/cards/CardsPanelManager.h"
#include "game/economy/CannotBuyUIPopUp.h"
#include "game/economy/ShopController.h"
#include "game/economy/ShopItemView.h"
#include "game/economy/ShopScrollSelect.h"
#include "game/framework/ui/Pictures.h"
#include "game/presentation/ComingSoonScreen.h"
#include "game/presentation/ShopPreview.h"
#include "game/progression/LevelManager.h"
#include "scenes/GameAssets.h"
#include "scenes/loader/RunManagers.h"
#include "scenes/menu/HubScreens.h"
#include "scenes/menu/MenuStyle.h"
#include "scenes/menu/MenuUi.h"

#include <filesystem>

#include <fmt/format.h>

namespace netkick::scenes {
namespace {

using namespace engine;

// Over the menu and over the versus screen of a match alike.
constexpr int kSortOrder = 80;



// The backdrop and the top row every sub-menu screen shares.
struct Frame {
  ComingSoonScreen* screen;
  // Parent for what a screen adds. The backdrop stays on the root instead, so it reaches the
  // screen edges while the controls keep inside the safe area.
  RectTransform* safe;
};
Frame MakeFrame(const char* sceneName, const std::string& prefix, const char* titleKey, const MenuStyle& style) {
  EnsureRunManagers(style);
  Canvas* canvas = menu::MakeCanvas(prefix + "Canvas", kSortOrder);
  RectTransform* root = &canvas->rectTransform();
  auto* screen = root->Object().AddComponent<ComingSoonScreen>();
  screen->sceneName = sceneName;
  ui::Paint(root, style.screens.bottom);  // takes every touch meant for what lies beneath
  // The same layering as menu::Gradient, but that helper turns raycastTarget off on the base, and
  // here the base has to go on taking touches. Only the blend lets them through.
  auto* blend = ui::Fill("Blend", root)->Object().AddComponent<Image>();
  blend->sprite = SpriteFactory::VerticalGradient(256);
  blend->SetColor(style.screens.top);
  blend->raycastTarget = false;
  RectTransform* safe = ui::Fill("Safe", root);
  safe->Object().AddComponent<SafeArea>();
  Button* back = ui::ChunkyButton(prefix + "Back", safe, {0, 1}, {140, -100}, {230, 120}, "common_back", style.back);
  back->onClick += Delegate<void()>::Bind<&ComingSoonScreen::Back>(screen);
  ui::WriteKey(ui::Box("Title", safe, {0.5f, 1}, {0, -100}, {560, 120}), titleKey,
               {style.screens.titleSize, style.menu.accent, TextAnchor::MiddleCenter, true, true});
  menu::CoinPill(safe, style, {1, 1}, {-175, -100});
  return {screen, safe};
}

// Positions count from the centre of the parent. The white start colour is a placeholder until a
// real one is set, and no part takes touches.
Image* Part(const char* name, RectTransform* parent, Vector2 position, Vector2 size, int radius) {
  Image* image = ui::Paint(ui::Box(name, parent, {0.5f, 0.5f}, position, size), Color(1, 1, 1, 1), radius);
  image->raycastTarget = false;
  return image;
}

// A flat figure of the user's character; every part takes its colour from the look worn.
ShopPreview::Parts MakeFigure(RectTransform* figure) {
  // Creation order is draw order, back to front: long hair goes behind the head, sleeves over the
  // arms, the torso over the inner ends of both. The parts fill the 560 height of the figure's
  // rectangle exactly: the hair ends at 250 + 30 = 280 and the legs at -175 - 105 = -280. The
  // sleeves reach 112 + 31 = 143 of the 150 to either side.
  ShopPreview::Parts p;
  p.longHair = Part("LongHair", figure, {0, 175}, {150, 190}, 60);
  p.legLeft = Part("LegLeft", figure, {-40, -175}, {56, 210}, 22);
  p.legRight = Part("LegRight", figure, {40, -175}, {56, 210}, 22);
  p.ankletLeft = Part("AnkletLeft", figure, {-40, -250}, {64, 22}, 8);
  p.ankletRight = Part("AnkletRight", figure, {40, -250}, {64, 22}, 8);
  p.armLeft = Part("ArmLeft", figure, {-118, 20}, {46, 200}, 22);
  p.armRight = Part("ArmRight", figure, {118, 20}, {46, 200}, 22);
  p.sleeveLeft = Part("SleeveLeft", figure, {-112, 82}, {62, 84}, 20);
  p.sleeveRight = Part("SleeveRight", figure, {112, 82}, {62, 84}, 20);
  p.neck = Part("Neck", figure, {0, 128}, {52, 50}, 10);
  p.torso = Part("Torso", figure, {0, 30}, {180, 190}, 36);
  p.shorts = Part("Shorts", figure, {0, -92}, {176, 96}, 24);
  p.head = Part("Head", figure, {0, 200}, {130, 140}, 60);
  p.hair = Part("Hair", figure, {0, 250}, {140, 60}, 28);
  return p;
}

// An item's picture: the piece itself in its colours (a shirt's cut, a head with its hair).
void PaintItemPicture(const ShopItemData& item, RectTransform* box, Image* back) {
  // The caller passes the image that sits on `box` as `back`, so its colour becomes the ground
  // under the pieces. Offsets below are from the centre of a 150 by 150 box, which leaves 75 to
  // each side.
  const ShopItemLook& l = item.look;
  back->SetColor(Color::FromHex(0x1F5C99));
  auto part = [&](const char* name, Vector2 pos, Vector2 size, Color c, int radius) {
    Image* i = ui::Paint(ui::Box(name, box, {0.5f, 0.5f}, pos, size), c, radius);
    i->raycastTarget = false;
  };
  // Used for bare skin and also as the fallback for a colour the look leaves empty: value_or(skin)
  // keeps an unset optional from being read.
  const Color skin = Color::FromHex(0xC68642);
  switch (item.type) {
    case ShopItemTypes::shirt:
      if (l.shirtStyle == "none") {
        part("Chest", {0, -5}, {90, 100}, skin, 24);
      } else {
        // Only "tshirt" has sleeves. They are made before the body, which hides their inner ends:
        // the right one spans 28 to 72 and the body reaches 45.
        if (l.shirtStyle == "tshirt") {
          part("SleeveL", {-50, 25}, {44, 50}, l.shirt.value_or(skin), 12);
          part("SleeveR", {50, 25}, {44, 50}, l.shirt.value_or(skin), 12);
        }
        // Both cuts are centred at -5, so a "top" ends at -5 - 35 = -40 and other shirts at -60,
        // leaving the shorter cut visibly higher.
        part("Body", {0, -5}, {l.shirtStyle == "top" ? 80.0f : 90.0f, l.shirtStyle == "top" ? 70.0f : 110.0f},
             l.shirt.value_or(skin), 20);
      }
      break;
    case ShopItemTypes::shorts:
      // The waist spans 5 to 45 and the legs -45 to 15, so they overlap by 10 and read as one
      // piece. The legs leave a gap of 8 between them, and their outer edges meet the waist's at
      // 50.
      part("Waist", {0, 25}, {100, 40}, l.shorts.value_or(skin), 10);
      part("LegL", {-27, -15}, {46, 60}, l.shorts.value_or(skin), 10);
      part("LegR", {27, -15}, {46, 60}, l.shorts.value_or(skin), 10);
      break;
    case ShopItemTypes::anklets:
      part("Leg", {0, 15}, {50, 90}, skin, 20);
      // Centred on the leg's lower end at -30 and 6 wider than the leg on each side, so the band
      // stands out even if it falls back to the skin colour's neighbour tones.
      part("Band", {0, -30}, {62, 22}, l.anklet.value_or(skin), 8);
      break;
    case ShopItemTypes::head: {
      // These styles get a shape behind the face in addition to the cap drawn after it. The face
      // reaches 45 to each side, so an afro (130 wide) shows 20 beyond it and the other two (110
      // wide) show 10.
      const bool longHair = l.hairStyle == "long" || l.hairStyle == "ponytail" || l.hairStyle == "afro";
      if (longHair) part("LongHair", {0, l.hairStyle == "afro" ? 5.0f : -10.0f}, {l.hairStyle == "afro" ? 130.0f : 110.0f, 120}, l.hair.value_or(skin), 55);
      part("Face", {0, -10}, {90, 100}, l.skin.value_or(skin), 45);
      // A mohawk is a narrow strip and "bald" draws nothing. Any other style, an unknown one
      // included, gets the cap, which is 22 high for "buzz" and 40 otherwise.
      if (l.hairStyle == "mohawk")
        part("Hair", {0, 45}, {26, 50}, l.hair.value_or(skin), 10);
      else if (l.hairStyle != "bald")
        part("Hair", {0, 35}, {96, l.hairStyle == "buzz" ? 22.0f : 40.0f}, l.hair.value_or(skin), 18);
      break;
    }
    case ShopItemTypes::gender: {
      // Any value but "female" takes the wider body.
      const float w = l.gender == "female" ? 52 : 64;
      part("Head", {0, 45}, {44, 44}, skin, 22);
      part("Body", {0, -20}, {w, 80}, Color::FromHex(0xFFC93C), 18);
      break;
    }
    // A type without a drawing leaves the plain ground set above.
    default:
      break;
  }
}

// The look shop: the preview over five tabs of item buttons, a buy button, the refusal pop-up.
void BuildLookShop(const char* sceneName, const std::string& prefix, const char* titleKey) {
  MenuStyle style = MenuStyle::Load();
  Frame f = MakeFrame(sceneName, prefix, titleKey, style);
  RectTransform* safe = f.safe;
  auto* shop = safe->Object().AddComponent<ShopController>();
  // Loaded before the tabs are built, because the loop below makes its cards from this list.
  shop->shopItensData = ShopItemData::LoadAll();

  RectTransform* stage = ui::Box("Preview", safe, {0.5f, 1}, {0, -500}, {560, 600});
  ui::Paint(stage, style.screens.panel, 48);
  RectTransform* figure = ui::Box("Figure", stage, {0.5f, 0.5f}, {0, 10}, {300, 560});
  auto* preview = stage->Object().AddComponent<ShopPreview>();
  preview->parts = MakeFigure(figure);
  preview->figure = figure;
  preview->shop = shop;

  struct TabSpec {
    ShopItemTypes type;
    const char* name;
    const char* key;
  };
  // The order here is the order of the tabs from left to right, and also the order in which item
  // views are registered with the shop.
  const TabSpec tabSpecs[] = {{ShopItemTypes::shirt, "shirt", "shop_tab_shirt"},
                              {ShopItemTypes::shorts, "shorts", "shop_tab_shorts"},
                              {ShopItemTypes::anklets, "anklets", "shop_tab_anklets"},
                              {ShopItemTypes::head, "head", "shop_tab_head"},
                              {ShopItemTypes::gender, "gender", "shop_tab_gender"}};
  auto* tabs = safe->Object().AddComponent<ShopScrollSelect>();
  tabs->selectedColour = style.menu.accent;
  tabs->idleColour = style.hub.face;
  const float tabWidth = 196;
  for (size_t t = 0; t < std::size(tabSpecs); ++t) {
    const TabSpec& spec = tabSpecs[t];
    // Centres five tabs with a step of 196 + 10 = 206: x runs -412, -206, 0, 206, 412. The 2 is
    // half of (5 - 1), so it has to change along with the number of tabs.
    float x = (static_cast<float>(t) - 2.0f) * (tabWidth + 10);
    RectTransform* tabBox = ui::Box(fmt::format("ShopTab_{}", spec.name), safe, {0.5f, 1}, {x, -880}, {tabWidth, 96});
    Image* face = ui::Paint(tabBox, style.hub.face, 28);
    ui::WriteKey(ui::Fill("Label", tabBox, 6), spec.key, {34, style.menu.text, TextAnchor::MiddleCenter, true, true});
    auto* button = tabBox->Object().AddComponent<Button>();
    RectTransform* list = ui::Box(fmt::format("ShopList_{}", spec.name), safe, {0.5f, 1}, {0, -1260}, {1000, 620});
    // The five lists are made in the same rectangle, one upon the other. The tab component
    // therefore gets each list's object together with the tab's face, so that it can switch both.
    tabs->tabs.push_back({spec.type, face, &list->Object()});
    // Copied out because `spec` refers to a local array that is gone by the time the button is
    // pressed; the handler keeps the value and the component pointer.
    const ShopItemTypes type = spec.type;
    button->onClick += Delegate<void()>::FromCallable([tabs, type] { tabs->Open(type); });

    int slot = 0;
    for (const ShopItemData& item : shop->shopItensData) {
      if (item.type != type) continue;
      // `slot` counts only items of this tab, so skipped types leave no holes. Slot 5 gives column
      // 1, row 1, which is x = -375 + 250 = -125 and y = -150 - 310 = -460. Two rows end at 460 +
      // 145 = 605 of the list's 620.
      const int col = slot % 4, row = slot / 4;
      ++slot;
      RectTransform* card = ui::Box("ShopItem_" + item.id, list, {0.5f, 1},
                                    {-375.0f + 250.0f * static_cast<float>(col), -150.0f - 310.0f * static_cast<float>(row)},
                                    {230, 290});
      ui::Paint(card, style.menu.cardEdge, 30);
      ui::Paint(ui::Fill("Face", card, 6), style.screens.panel, 26);
      auto* view = card->Object().AddComponent<ShopItemView>();
      view->controller = shop;
      view->itemId = item.id;
      view->itemImage = ui::Paint(ui::Box("Picture", card, {0.5f, 1}, {0, -100}, {150, 150}), Color(1, 1, 1, 1), 30);
      view->itemImage->raycastTarget = false;
      RectTransform* selected = ui::Fill("Selected", card, -8);
      ui::Paint(selected, Color(1, 1, 1, 0.35f), 36)->raycastTarget = false;
      view->selectedIndicator = &selected->Object();
      // "InUse", "Owned" and "Price" take the same place at the foot of the card. They are
      // alternatives, and the view holds each object so that it can show the one that fits the
      // item's state.
      RectTransform* using_ = ui::Box("InUse", card, {0.5f, 0}, {0, 45}, {200, 60});
      ui::Paint(using_, style.buy.face, 24)->raycastTarget = false;
      ui::WriteKey(ui::Fill("Label", using_), "shop_equipped", {30, style.menu.text, TextAnchor::MiddleCenter, true, false});
      view->usingIndicator = &using_->Object();
      RectTransform* owned = ui::Box("Owned", card, {0.5f, 0}, {0, 45}, {200, 60});
      ui::Paint(owned, style.menu.card, 24)->raycastTarget = false;
      ui::WriteKey(ui::Fill("Label", owned), "shop_owned", {30, style.menu.muted, TextAnchor::MiddleCenter, true, false});
      view->ownedIndicator = &owned->Object();
      RectTransform* coins = ui::Box("Price", card, {0.5f, 0}, {0, 45}, {200, 60});
      ui::Paint(coins, style.menu.card, 24)->raycastTarget = false;
      ui::Disc(ui::Box("Coin", coins, {0, 0.5f}, {32, 0}, {40, 40}), style.menu.accent)->raycastTarget = false;
      view->coinsPrice = ui::Write(ui::Box("Value", coins, {0.5f, 0.5f}, {20, 0}, {150, 56}), "",
                                   {34, style.menu.text, TextAnchor::MiddleCenter, true, false});
      view->coinsHolder = &coins->Object();
      // Made after the picture and the plates, so the locked veil covers them all.
      RectTransform* lock = ui::Fill("Locked", card, 6);
      ui::Paint(lock, style.screens.locked, 26)->raycastTarget = false;
      ui::WriteKey(ui::Fill("Label", lock), "shop_locked", {34, style.menu.muted, TextAnchor::MiddleCenter, true, false});
      view->lockedIndicator = &lock->Object();
      // One button on the card's root serves every state. The plates and the veil do not take
      // touches, so they do not cut the card off from a tap.
      auto* press = card->Object().AddComponent<Button>();
      press->onClick += Delegate<void()>::Bind<&ShopItemView::OnClick>(view);
      // Views are collected tab by tab, while shopItensData keeps its loaded order. The same index
      // in the two lists need not mean the same item; match them by itemId.
      shop->itens.push_back(view);
      // The piece rendered on the user's model (tools/make_character_portraits.sh), else drawn.
      const std::string picture = "shop/items/" + item.id + ".png";
      // With an error code the check does not throw on a file system error. It returns false, and
      // the item falls through to the drawn picture.
      std::error_code missing;
      // The check needs the path with the assets folder in front, while LoadPicture is given the
      // relative one.
      if (std::filesystem::exists(Application::assetsPath() + "/" + picture, missing)) {
        view->itemImage->sprite = LoadPicture(picture);
      } else {
        PaintItemPicture(item, RectTransform::Of(view->itemImage->Object()), view->itemImage);
      }
    }
  }

  Button* buy = ui::ChunkyButton(prefix + "Buy", safe, {0.5f, 0}, {0, 150}, {460, 150}, "shop_buy", style.buy);
  shop->buyButton = buy;
  buy->onClick += Delegate<void()>::Bind<&ShopController::BuyItens>(shop);
  RectTransform* price = ui::Box("BuyPrice", safe, {0.5f, 0}, {0, 290}, {300, 90});
  ui::Paint(price, style.menu.card, 30);
  ui::Disc(ui::Box("Coin", price, {0, 0.5f}, {48, 0}, {52, 52}), style.menu.accent)->raycastTarget = false;
  shop->priceText = ui::Write(ui::Box("Value", price, {0.5f, 0.5f}, {26, 0}, {200, 80}), "0",
                              {44, style.menu.text, TextAnchor::MiddleCenter, true, false});
  // The veil is a child of the buy button, created after the button's own content, so it darkens
  // the whole of it. buyButtonVisuals refers to this veil: when the object is active, the button
  // looks dimmed.
  RectTransform* dim = ui::Fill("Unavailable", RectTransform::Of(buy->Object()));
  ui::Paint(dim, Color(0, 0, 0, 0.5f), 30)->raycastTarget = false;
  shop->buyButtonVisuals = &dim->Object();

  // Built last so that the refusal pop-up draws over the lists and the buy button.
  menu::BuildCannotBuyPopUp(safe, style, prefix);
}

// A card's face at `size`: the tier's frame and the card's picture, the name on a band of the
// tier's colour, level stars, a thin progress bar, the upgrade mark, and a padlock with the
// number over a card not collected. `full` adds what only larger cards show.
struct CardFaceParts {
  // Callers fill this by position: {true, false, true, false} asks for progress and shine. A part
  // switched off is not created, and its fields on the slot are not assigned here.
  bool progress = true, back = false, shine = false, coins = false;
};
CardUISlot* MakeCardFace(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                         const MenuStyle& style, CardFaceParts parts = {}) {
  RectTransform* box = ui::Box(name, parent, anchor, position, size);
  auto* slot = box->Object().AddComponent<CardUISlot>();
  // A 180 wide card gives k = 1.8, a 400 wide one k = 4. The height plays no part, so callers keep
  // the proportion themselves: 180 by 250, 110 by 153 and 400 by 556 are all close to 1 to 1.39.
  const float k = size.x / 100.0f;  // everything scales with the card's width
  // Made first and 6k larger on every side, so the tier image covers its middle and only a rim
  // shows around an equipped card. On a 180 wide card the rim is 10.8.
  RectTransform* ring = ui::Fill("Equipped", box, -6 * k);
  ui::Paint(ring, style.menu.accent, static_cast<int>(12 * k))->raycastTarget = false;
  slot->_equippedPanel = &ring->Object();
  // Left as a raycast target, unlike the other images of the basic face. The box has no image of
  // its own, so a button added to it by the caller depends on this one for its taps.
  slot->_tierImage = ui::Paint(ui::Fill("Tier", box), Color(1, 1, 1, 1), static_cast<int>(6 * k));
  // Inset by 2k, which leaves the tier's colour visible as a frame.
  slot->_cardIconImage = ui::Paint(ui::Fill("Picture", box, 2 * k), Color(1, 1, 1, 1), 0);
  slot->_cardIconImage->raycastTarget = false;
  RectTransform* strip = ui::Box("NameStrip", box, {0.5f, 0}, {0, 13 * k}, {size.x - 8 * k, 20 * k});
  slot->_nameStrip = ui::Paint(strip, Color(1, 1, 1, 1), static_cast<int>(5 * k));
  slot->_nameStrip->raycastTarget = false;
  slot->_cardNameText = ui::Write(ui::Fill("Name", strip, 1 * k), "", {11.5f * k, style.screens.top, TextAnchor::MiddleCenter, true, false});
  // All five stars are made, whatever the card's level, and handed to the slot. They run from
  // right to left: star 0 is 10k from the right edge and star 4 is 10k + 44k = 54k. With a step of
  // 11k and a size of 9k, 2k stays free between them.
  for (int i = 0; i < 5; ++i) {
    Image* star = ui::Disc(ui::Box(fmt::format("Star{}", i), box, {1, 1}, {-10 * k - 11 * k * static_cast<float>(i), -10 * k}, {9 * k, 9 * k}),
                           Color(1, 1, 1, 1));
    star->raycastTarget = false;
    slot->_stars.push_back(star);
  }
  if (parts.progress) {
    // Sits just above the name strip: the strip spans 3k to 23k from the bottom edge, the bar 24k
    // to 30k.
    RectTransform* bar = ui::Box("Progress", box, {0.5f, 0}, {0, 27 * k}, {size.x - 20 * k, 6 * k});
    ui::Paint(bar, Color(0, 0, 0, 0.55f), static_cast<int>(3 * k))->raycastTarget = false;
    Image* fill = ui::Paint(ui::Fill("Fill", bar), style.buy.face, static_cast<int>(3 * k));
    fill->raycastTarget = false;
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    slot->_progressionPanel = &bar->Object();
    slot->_progressionBarImage = fill;
  }
  RectTransform* up = ui::Box("Upgrade", box, {1, 0}, {-14 * k, 40 * k}, {22 * k, 22 * k});
  ui::Disc(up, style.buy.face)->raycastTarget = false;
  ui::Write(ui::Fill("Plus", up), "+", {20 * k, style.menu.text, TextAnchor::MiddleCenter, true, true});
  slot->_upgradeIcon = &up->Object();
  // Created after the name, stars, bar and upgrade mark, so that its nearly opaque veil hides them
  // on a card not collected.
  RectTransform* lock = ui::Fill("Locked", box);
  ui::Paint(lock, Color::FromHex(0x0A1426, 0.9f), static_cast<int>(6 * k))->raycastTarget = false;
  RectTransform* padlock = ui::Box("Padlock", lock, {0.5f, 0.5f}, {0, 8 * k}, {34 * k, 30 * k});
  ui::Paint(ui::Box("Shackle", padlock, {0.5f, 1}, {0, -2 * k}, {22 * k, 24 * k}), style.menu.muted, static_cast<int>(11 * k))->raycastTarget = false;
  // Painted in the veil's colour over the solid shackle, which turns it into a loop with sides of
  // (22k - 12k) / 2 = 5k. The body comes next and covers the lower ends, so these three have to
  // stay in this order.
  ui::Paint(ui::Box("Hole", padlock, {0.5f, 1}, {0, -6 * k}, {12 * k, 18 * k}), Color::FromHex(0x0A1426), static_cast<int>(6 * k))->raycastTarget = false;
  ui::Paint(ui::Box("Body", padlock, {0.5f, 0}, {0, 9 * k}, {34 * k, 20 * k}), style.menu.muted, static_cast<int>(4 * k))->raycastTarget = false;
  slot->_lockedNumberText = ui::Write(ui::Box("Number", lock, {0.5f, 0}, {0, 18 * k}, {size.x, 22 * k}), "",
                                      {16 * k, style.menu.muted, TextAnchor::MiddleCenter, true, false});
  slot->_lockedImage = &lock->Object();
  if (parts.coins) {
    RectTransform* coins = ui::Box("Coins", box, {0.5f, 0.5f}, {0, 0}, {80 * k, 28 * k});
    ui::Paint(coins, Color::FromHex(0x10294A, 0.92f), static_cast<int>(12 * k))->raycastTarget = false;
    ui::Disc(ui::Box("Coin", coins, {0, 0.5f}, {14 * k, 0}, {18 * k, 18 * k}), style.menu.accent)->raycastTarget = false;
    slot->_coinsText = ui::Write(ui::Box("Value", coins, {0.5f, 0.5f}, {10 * k, 0}, {56 * k, 26 * k}), "",
                                 {16 * k, style.menu.accent, TextAnchor::MiddleCenter, true, false});
    slot->_coinsPanel = &coins->Object();
  }
  if (parts.shine) {
    slot->_shine = ui::Paint(ui::Fill("Shine", box), Color(1, 1, 1, 0), static_cast<int>(6 * k));
    slot->_shine->raycastTarget = false;
    // Starts both transparent and inactive, so it shows nothing until it is switched on.
    slot->_shine->Object().SetActive(false);
  }
  // Last of the children, so it covers the whole face, coins and shine included. Its button is
  // separate from any button the caller puts on the card itself.
  if (parts.back) {
    RectTransform* back = ui::Fill("Back", box);
    ui::Paint(back, style.menu.accent, static_cast<int>(6 * k));
    ui::Paint(ui::Fill("Face", back, 4 * k), Color::FromHex(0x1F5C99), static_cast<int>(4 * k))->raycastTarget = false;
    ui::Disc(ui::Box("Ball", back, {0.5f, 0.5f}, {0, 6 * k}, {46 * k, 46 * k}), style.menu.accent)->raycastTarget = false;
    ui::Write(ui::Box("Mark", back, {0.5f, 0.5f}, {0, 6 * k}, {46 * k, 46 * k}), "?",
              {34 * k, Color::FromHex(0x1F5C99), TextAnchor::MiddleCenter, true, false});
    slot->_backsideImage = &back->Object();
    slot->_backsideButton = back->Object().AddComponent<Button>();
  }
  return slot;
}

// One booster for sale: a pack's wrapper (a box is a wider carton) in the booster's colour,
// the cards it gives, the price, the Open button and the hint that the coins cover it.
void MakeBooster(int index, BoosterAbstractSO* booster, bool box, RectTransform* parent, Vector2 position,
                 CardsPanelManager* panel, const MenuStyle& style) {
  static const uint32_t wrappers[] = {0xE39A5F, 0xE2557A, 0x8E6CF0, 0x2FA7C9, 0xE0B12C};
  // Expects an index of zero or more. The colours repeat after five, but the card screen shows
  // five boosters at most, so no two of them share one.
  const Color wrapper = Color::FromHex(wrappers[index % 5]);
  RectTransform* card = ui::Box(fmt::format("Booster{}", index), parent, {0.5f, 1}, position, {200, 300});
  ui::Paint(card, style.menu.cardEdge, 26);
  ui::Paint(ui::Fill("Face", card, 5), style.screens.panel, 22);
  // The string table names each booster ("booster_" + its id) in the game's language.
  ui::WriteKey(ui::Box("Name", card, {0.5f, 1}, {0, -28}, {190, 44}), "booster_" + booster->id(),
               {25, style.menu.text, TextAnchor::MiddleCenter, true, false});
  RectTransform* pack = ui::Box("Wrapper", card, {0.5f, 1}, {0, -94}, {box ? 140.0f : 96.0f, 84});
  ui::Paint(pack, wrapper, 12)->raycastTarget = false;
  ui::Paint(ui::Box("Seal", pack, {0.5f, 1}, {0, -10}, {box ? 140.0f : 96.0f, 14}), Color(1, 1, 1, 0.35f), 0)->raycastTarget = false;
  ui::Disc(ui::Box("Ball", pack, {0.5f, 0.5f}, {0, -6}, {44, 44}), Color(1, 1, 1, 0.85f))->raycastTarget = false;
  ui::WriteKey(ui::Box("Kind", card, {0.5f, 1}, {0, -156}, {190, 30}), box ? "cards_booster_box" : "cards_booster_pack",
               {21, style.menu.muted, TextAnchor::MiddleCenter, true, false});
  auto* slot = card->Object().AddComponent<BoosterUISlot>();
  slot->_booster = booster;
  slot->_cardsPanelManager = panel;
  // Same place and size as the white ball, so the number of cards stands on it in the wrapper's
  // colour.
  RectTransform* count = ui::Box("Quantity", pack, {0.5f, 0.5f}, {0, -6}, {44, 44});
  slot->_quantityText = ui::Write(count, "", {24, wrapper, TextAnchor::MiddleCenter, true, false});
  RectTransform* price = ui::Box("Price", card, {0.5f, 0}, {0, 102}, {170, 40});
  ui::Disc(ui::Box("Coin", price, {0, 0.5f}, {22, 0}, {30, 30}), style.menu.accent)->raycastTarget = false;
  slot->_priceText = ui::Write(ui::Box("Value", price, {0.5f, 0.5f}, {16, 0}, {130, 40}), "",
                               {30, style.menu.accent, TextAnchor::MiddleCenter, true, false});
  // A copy, so the smaller text does not reach the other buttons that use style.buy.
  ui::ButtonStyle open = style.buy;
  open.textSize = 34;
  Button* buy = ui::ChunkyButton(fmt::format("BuyBooster{}", index), card, {0.5f, 0}, {0, 46}, {170, 72}, "cards_open", open);
  slot->_buyButton = buy;
  buy->onClick += Delegate<void()>::FromCallable([slot] { slot->BuyCardBooster(); });
  menu::AddCardAlert(card, "Alert", 44, style)->_booster = booster;
}

// The enlarged preview of the picked card over the lower half, the equip slots left in sight.
void BuildCardPreview(RectTransform* safe, CardsPanelManager* panel, const MenuStyle& style) {
  // Anchored and pivoted at the bottom, so it rises 950 from the lower edge. The equip buttons end
  // 535 + 37 = 572 below the top, so both stay clear of each other when the safe area is at least
  // 1522 high.
  RectTransform* view = ui::Box("CardPreview", safe, {0.5f, 0}, {0, 0}, {1080, 950}, {0.5f, 0});
  ui::Paint(view, style.menu.cardEdge, 40);
  ui::Paint(ui::Fill("Face", view, 6), Color::FromHex(0x0E2A4D, 0.98f), 36);
  auto* preview = view->Object().AddComponent<CardSelectUIPanel>();
  preview->_view = &view->Object();
  preview->_cardsPanelManager = panel;
  // Read once here, so the panel's character has to be set before this builder is called. It may
  // be null if the catalog gave none.
  preview->_charData = panel->character;
  ui::WriteKey(ui::Box("Hint", view, {0.5f, 1}, {0, -55}, {1000, 60}), "cards_pick_slot",
               {36, style.menu.accent, TextAnchor::MiddleCenter, true, true});
  CardParameters* none = nullptr;
  CardUISlot* big = MakeCardFace("PreviewCard", view, {0, 1}, {250, -400}, {400, 556}, style, {true, false, true, false});
  // Puts the face into its state without a card. The typed variable passes null as a
  // CardParameters pointer, and the detail labels below are attached only afterwards.
  big->SetCard(none);
  preview->_card = big;
  RectTransform* side = ui::Box("Details", view, {1, 1}, {-270, -400}, {480, 600});
  // The labels stand beside the card but belong to the same slot, so one component holds the face
  // and its details.
  big->_levelText = ui::Write(ui::Box("Level", side, {0.5f, 1}, {0, -40}, {460, 60}), "",
                              {48, style.menu.text, TextAnchor::MiddleLeft, true, false});
  big->_progressionText = ui::Write(ui::Box("Xp", side, {0.5f, 1}, {0, -100}, {460, 50}), "",
                                    {34, style.menu.muted, TextAnchor::MiddleLeft, true, false});
  // This order differs from the attribute list in BuildCardScreen, which has five entries with
  // composure second and agility last. An index from one list does not fit the other.
  const char* keys[] = {"attr_accuracy", "attr_agility", "attr_range", "attr_reaction"};
  for (int a = 0; a < 4; ++a) {
    RectTransform* row = ui::Box(fmt::format("Attribute{}", a), side, {0.5f, 1}, {0, -170.0f - 62.0f * static_cast<float>(a)}, {460, 56});
    ui::Paint(row, style.screens.panel, 20)->raycastTarget = false;
    ui::WriteKey(ui::Box("Name", row, {0, 0.5f}, {20, 0}, {300, 50}, {0, 0.5f}), keys[a],
                 {32, style.menu.text, TextAnchor::MiddleLeft, true, false});
    big->_attributeTexts.push_back(ui::Write(ui::Box("Value", row, {1, 0.5f}, {-20, 0}, {120, 50}, {1, 0.5f}), "",
                                             {36, style.buy.face, TextAnchor::MiddleRight, true, false}));
    // Pushed together with the value text, so the same index finds both the number and the whole
    // row.
    big->_attributeElements.push_back(&row->Object());
  }
  RectTransform* upgrade = ui::Box("UpgradePanel", side, {0.5f, 0}, {0, 60}, {460, 120});
  Button* buy = ui::ChunkyButton("CardUpgrade", upgrade, {0.5f, 0.5f}, {0, 0}, {440, 110}, "cards_upgrade", style.buy);
  buy->onClick += Delegate<void()>::Bind<&CardSelectUIPanel::BuyUpgrade>(preview);
  RectTransform* price = ui::Box("Price", upgrade, {0.5f, 1}, {0, 40}, {300, 56});
  ui::Paint(price, style.screens.panel, 24)->raycastTarget = false;
  ui::Disc(ui::Box("Coin", price, {0, 0.5f}, {34, 0}, {40, 40}), style.menu.accent)->raycastTarget = false;
  big->_upgradePriceText = ui::Write(ui::Box("Value", price, {0.5f, 0.5f}, {20, 0}, {200, 50}), "",
                                     {36, style.menu.accent, TextAnchor::MiddleCenter, true, false});
  big->_upgradePanel = &upgrade->Object();
  // Takes the place of the upgrade panel at the foot of the details. A card shows one or the
  // other, and the slot holds both objects.
  RectTransform* maxed = ui::Box("Maxed", side, {0.5f, 0}, {0, 60}, {440, 90});
  ui::Paint(maxed, style.screens.panel, 30)->raycastTarget = false;
  ui::WriteKey(ui::Fill("Label", maxed), "cards_max_level", {40, style.menu.accent, TextAnchor::MiddleCenter, true, false});
  big->_maxedPanel = &maxed->Object();
  Button* close = ui::ChunkyButton("CardPreviewClose", view, {0.5f, 0}, {0, 110}, {360, 110}, "common_close", style.back);
  close->onClick += Delegate<void()>::Bind<&CardSelectUIPanel::Hide>(preview);
}

// The opened booster's cards, face down until tapped; Continue once the last is turned.
void BuildBoosterReward(RectTransform* safe, CardsPanelManager* panel, CardPoolSO* result, const MenuStyle& style) {
  RectTransform* view = ui::Fill("BoosterReward", safe);
  ui::Paint(view, Color::FromHex(0x06121F, 0.9f));
  auto* reward = view->Object().AddComponent<BoosterRewardUIPanel>();
  // The component sits on the very object it holds as its view.
  reward->_view = &view->Object();
  reward->_cardPool = result;
  reward->_cardsPanelManager = panel;
  ui::WriteKey(ui::Box("Hint", view, {0.5f, 1}, {0, -200}, {1000, 80}), "cards_tap_to_reveal",
               {50, style.menu.text, TextAnchor::MiddleCenter, true, true});
  reward->_countText = ui::Write(ui::Box("Count", view, {0.5f, 1}, {0, -290}, {400, 70}), "",
                                 {46, style.menu.accent, TextAnchor::MiddleCenter, true, true});
  RectTransform* content = ui::Box("Content", view, {0.5f, 0.5f}, {0, 40}, {1040, 1200});
  auto* helper = content->Object().AddComponent<BoosterRewardUIHelper>();
  reward->_helper = helper;
  // All fifteen cards are made in advance with every part switched on. Index i means the same card
  // in _slots, in _containers and in the helper's own _slots, so the three lists have to grow
  // together.
  for (int i = 0; i < 15; ++i) {
    // Each card gets a holder at the centre, and the helper receives the holders, not the cards,
    // to arrange. The faces are built at the helper's large size, which fixes their scale k.
    RectTransform* holder = ui::Box(fmt::format("RewardSlot{}", i), content, {0.5f, 0.5f}, {0, 0}, helper->_largeSize);
    CardUISlot* slot = MakeCardFace(fmt::format("RewardCard{}", i), holder, {0.5f, 0.5f}, {0, 0}, helper->_largeSize, style,
                                    {true, true, true, true});
    // `i` is captured by value, so each back keeps its own number after the loop has moved on.
    slot->_backsideButton->onClick += Delegate<void()>::FromCallable([reward, i] { reward->RevealCard(i); });
    reward->_slots.push_back(slot);
    reward->_containers.push_back(&holder->Object());
    helper->_slots.push_back(holder);
  }
  Button* done = ui::ChunkyButton("RewardContinue", view, {0.5f, 0}, {0, 170}, {460, 140}, "common_continue", style.buy);
  done->onClick += Delegate<void()>::Bind<&BoosterRewardUIPanel::Hide>(reward);
  // What the panel gets under this name is the Continue button, not the dark background.
  panel->_revealBackgroundButton = &done->Object();
}

// The card screen: equip slots and attributes, boosters, the whole collection, the preview of
// a picked card and the reveal of an opened booster.
void BuildCardScreen() {
  MenuStyle style = MenuStyle::Load();
  Frame f = MakeFrame(LevelManager::CARD_DEX_SCENE, "Cards", "menu_cards", style);
  RectTransform* safe = f.safe;
  // Without loaded assets the builder stops here. The frame already exists, so the player still
  // sees the titled backdrop and has a way back.
  CardCatalog* catalog = GameAssets::Loaded() ? GameAssets::cards() : nullptr;
  if (!catalog) return;
  auto* panel = safe->Object().AddComponent<CardsPanelManager>();
  panel->catalog = catalog;
  panel->character = catalog->Character("player");
  panel->selectionPool = catalog->Pool("selected_card");

  ui::WriteKey(ui::Box("SlotsTitle", safe, {0.5f, 1}, {-290, -195}, {440, 56}), "cards_slots",
               {38, style.menu.accent, TextAnchor::MiddleCenter, true, true});
  // Without a character there are no equip slots and the loop is skipped. The number is read once,
  // when the screen is built.
  const int slots = panel->character ? static_cast<int>(panel->character->CardsEquipped().size()) : 0;
  for (int i = 0; i < slots; ++i) {
    // Slot 0 is centred at -400 and slot 1 at -180. Two slots end at -180 + 90 = -90, clear of the
    // attribute panel, whose left edge is at 270 - 230 = 40.
    const float x = -400.0f + 220.0f * static_cast<float>(i);
    CardUISlot* slot = MakeCardFace(fmt::format("CardSlot{}", i), safe, {0.5f, 1}, {x, -370}, {180, 250}, style);
    // Reads slot->card at the moment of the tap rather than keeping today's card, so the button
    // stays right after another card has been equipped.
    slot->Object().AddComponent<Button>()->onClick += Delegate<void()>::FromCallable([panel, slot] { panel->SelectCard(slot->card); });
    ui::ButtonStyle equip = style.buy;
    equip.textSize = 34;
    Button* put = ui::ChunkyButton(fmt::format("EquipButton{}", i), safe, {0.5f, 1}, {x, -535}, {190, 74}, "cards_equip", equip);
    put->onClick += Delegate<void()>::FromCallable([panel, i] { panel->EquipCard(i); });
    slot->_equipButton = &put->Object();
    panel->equipSlots.push_back(slot);
  }
  // Values are pushed into attributeValues in this order, so whoever fills them has to use the
  // same one.
  const char* attributes[] = {"attr_accuracy", "attr_composure", "attr_range", "attr_reaction", "attr_agility"};
  RectTransform* stats = ui::Box("Attributes", safe, {0.5f, 1}, {270, -385}, {460, 340});
  ui::Paint(stats, style.screens.panel, 30);
  for (int a = 0; a < 5; ++a) {
    // The rows run from -42 to -42 - 256 = -298. With half a row below, the last one ends at 326
    // of the panel's 340.
    float y = -42.0f - 64.0f * static_cast<float>(a);
    ui::WriteKey(ui::Box(fmt::format("Attribute{}", a), stats, {0, 1}, {30, y}, {300, 56}, {0, 0.5f}), attributes[a],
                 {36, style.menu.text, TextAnchor::MiddleLeft, true, false});
    panel->attributeValues.push_back(ui::Write(ui::Box(fmt::format("AttributeValue{}", a), stats, {1, 1}, {-30, y}, {120, 56}, {1, 0.5f}),
                                               "0", {40, style.menu.accent, TextAnchor::MiddleRight, true, false}));
  }

  ui::WriteKey(ui::Box("BoostersTitle", safe, {0.5f, 1}, {0, -610}, {600, 56}), "cards_boosters",
               {38, style.menu.accent, TextAnchor::MiddleCenter, true, true});
  // The flag marks a box. The pointers are borrowed from the catalog, which keeps ownership, so it
  // has to outlive the screen.
  std::vector<std::pair<BoosterAbstractSO*, bool>> forSale;
  for (const auto& pack : catalog->packs()) forSale.push_back({pack.get(), false});
  for (const auto& box : catalog->boxes()) forSale.push_back({box.get(), true});
  // Packs were added first, so with more than five boosters the boxes are the first to be left
  // out.
  const int sold = static_cast<int>(std::min<size_t>(forSale.size(), 5));
  // The row is centred for any number: five boosters run from -420 to 420, and four stand at -315,
  // -105, 105 and 315. A step of 210 leaves 10 between cards 200 wide.
  for (int b = 0; b < sold; ++b)
    MakeBooster(b, forSale[static_cast<size_t>(b)].first, forSale[static_cast<size_t>(b)].second, safe,
                {(static_cast<float>(b) - (static_cast<float>(sold) - 1) / 2) * 210.0f, -795}, panel, style);

  // Nine to a row: the whole collection on one screen.
  ui::WriteKey(ui::Box("CollectionTitle", safe, {0.5f, 1}, {-300, -975}, {420, 56}), "cards_collection",
               {38, style.menu.accent, TextAnchor::MiddleLeft, true, true});
  panel->collectedText = ui::Write(ui::Box("Collected", safe, {0.5f, 1}, {380, -975}, {240, 56}), "",
                                   {38, style.menu.text, TextAnchor::MiddleRight, true, true});
  RectTransform* grid = ui::Box("Collection", safe, {0.5f, 1}, {0, -1030}, {1060, 680}, {0.5f, 1});
  auto* spawner = grid->Object().AddComponent<CardUISpawner>();
  spawner->_pool = catalog->Pool("collection");
  int tile = 0;
  // `index` runs over the pool and `tile` over the cards really placed. The callback uses `tile`,
  // `spawner` and `style` by reference, so it is only valid while this function runs.
  spawner->slotTemplate = [&, grid, panel](int index) -> CardUISlot* {
    CardParameters* card = spawner->_pool->GetCard(index);
    // Returns before `tile` moves on, so an empty entry or a default card leaves no gap in the
    // grid.
    if (!card || card->IsDefaultCard()) return nullptr;
    // Tile 10 is column 1, row 1: x = -472 + 118 = -354 and y = -82 - 166 = -248. Four rows, 36
    // cards, end near 657 of the grid's 680.
    const int col = tile % 9, row = tile / 9;
    CardUISlot* slot = MakeCardFace(fmt::format("CollectionCard{}", tile), grid, {0.5f, 1},
                                    {-472.0f + 118.0f * static_cast<float>(col), -82.0f - 166.0f * static_cast<float>(row)},
                                    {110, 153}, style);
    slot->Object().AddComponent<Button>()->onClick += Delegate<void()>::FromCallable([panel, slot] { panel->SelectCard(slot->card); });
    ++tile;
    return slot;
  };
  panel->collection = spawner->Spawn();
  spawner->slotTemplate = nullptr;  // the builder's locals end here

  // The preview, the reveal and the refusal pop-up are made in this order after the grid, so each
  // draws over what came before it.
  BuildCardPreview(safe, panel, style);
  // The reveal is given a single pool, the one of the first pack. A catalog without packs gets no
  // reveal, and the panel's _revealBackgroundButton is then not set here.
  if (BoosterPackSO* first = catalog->packs().empty() ? nullptr : catalog->packs().front().get())
    BuildBoosterReward(safe, panel, first->_pool, style);
  menu::BuildCannotBuyPopUp(safe, style, "Cards");
}

}  // namespace

// The shop and the customize screen differ only in scene name, object prefix and title. The Scene
// argument is not used, since the canvas is created as a root object of its own.
void BuildShopScene(Scene&) { BuildLookShop(LevelManager::SHOP_SCENE, "Shop", "menu_shop"); }
void BuildCardDexScene(Scene&) { BuildCardScreen(); }
void BuildCustomizeScene(Scene&) { BuildLookShop(LevelManager::CUSTOMIZE_SCENE, "Customize", "shop_title"); }

}  // namespace netkick::scenes
