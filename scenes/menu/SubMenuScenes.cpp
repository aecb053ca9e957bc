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
#include "game/cards/BoosterPackSO.h"
#include "game/cards/CardCatalog.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CardUISlot.h"
#include "game/cards/CharacterDataSO.h"
#include "game/cards/CardsPanelManager.h"
#include "game/economy/CannotBuyUIPopUp.h"
#include "game/economy/ShopController.h"
#include "game/economy/ShopItemView.h"
#include "game/economy/ShopScrollSelect.h"
#include "game/presentation/ComingSoonScreen.h"
#include "game/presentation/ShopPreview.h"
#include "game/progression/LevelManager.h"
#include "scenes/GameAssets.h"
#include "scenes/loader/RunManagers.h"
#include "scenes/menu/HubScreens.h"
#include "scenes/menu/MenuStyle.h"
#include "scenes/menu/MenuUi.h"

#include <fmt/format.h>

namespace netkick::scenes {
namespace {

using namespace engine;

// Over the menu and over the versus screen of a match alike.
constexpr int kSortOrder = 80;



// The backdrop and the top row every sub-menu screen shares.
struct Frame {
  ComingSoonScreen* screen;
  RectTransform* safe;
};
Frame MakeFrame(const char* sceneName, const std::string& prefix, const char* titleKey, const MenuStyle& style) {
  EnsureRunManagers(style);
  Canvas* canvas = menu::MakeCanvas(prefix + "Canvas", kSortOrder);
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
  Button* back = ui::ChunkyButton(prefix + "Back", safe, {0, 1}, {140, -100}, {230, 120}, "common_back", style.back);
  back->onClick += Delegate<void()>::Bind<&ComingSoonScreen::Back>(screen);
  ui::WriteKey(ui::Box("Title", safe, {0.5f, 1}, {0, -100}, {560, 120}), titleKey,
               {style.screens.titleSize, style.menu.accent, TextAnchor::MiddleCenter, true, true});
  menu::CoinPill(safe, style, {1, 1}, {-175, -100});
  return {screen, safe};
}

Image* Part(const char* name, RectTransform* parent, Vector2 position, Vector2 size, int radius) {
  Image* image = ui::Paint(ui::Box(name, parent, {0.5f, 0.5f}, position, size), Color(1, 1, 1, 1), radius);
  image->raycastTarget = false;
  return image;
}

// A flat figure of the user's character; every part takes its colour from the look worn.
ShopPreview::Parts MakeFigure(RectTransform* figure) {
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
  const ShopItemLook& l = item.look;
  back->SetColor(Color::FromHex(0x1F5C99));
  auto part = [&](const char* name, Vector2 pos, Vector2 size, Color c, int radius) {
    Image* i = ui::Paint(ui::Box(name, box, {0.5f, 0.5f}, pos, size), c, radius);
    i->raycastTarget = false;
  };
  const Color skin = Color::FromHex(0xC68642);
  switch (item.type) {
    case ShopItemTypes::shirt:
      if (l.shirtStyle == "none") {
        part("Chest", {0, -5}, {90, 100}, skin, 24);
      } else {
        if (l.shirtStyle == "tshirt") {
          part("SleeveL", {-50, 25}, {44, 50}, l.shirt.value_or(skin), 12);
          part("SleeveR", {50, 25}, {44, 50}, l.shirt.value_or(skin), 12);
        }
        part("Body", {0, -5}, {l.shirtStyle == "top" ? 80.0f : 90.0f, l.shirtStyle == "top" ? 70.0f : 110.0f},
             l.shirt.value_or(skin), 20);
      }
      break;
    case ShopItemTypes::shorts:
      part("Waist", {0, 25}, {100, 40}, l.shorts.value_or(skin), 10);
      part("LegL", {-27, -15}, {46, 60}, l.shorts.value_or(skin), 10);
      part("LegR", {27, -15}, {46, 60}, l.shorts.value_or(skin), 10);
      break;
    case ShopItemTypes::anklets:
      part("Leg", {0, 15}, {50, 90}, skin, 20);
      part("Band", {0, -30}, {62, 22}, l.anklet.value_or(skin), 8);
      break;
    case ShopItemTypes::head: {
      const bool longHair = l.hairStyle == "long" || l.hairStyle == "ponytail" || l.hairStyle == "afro";
      if (longHair) part("LongHair", {0, l.hairStyle == "afro" ? 5.0f : -10.0f}, {l.hairStyle == "afro" ? 130.0f : 110.0f, 120}, l.hair.value_or(skin), 55);
      part("Face", {0, -10}, {90, 100}, l.skin.value_or(skin), 45);
      if (l.hairStyle == "mohawk")
        part("Hair", {0, 45}, {26, 50}, l.hair.value_or(skin), 10);
      else if (l.hairStyle != "bald")
        part("Hair", {0, 35}, {96, l.hairStyle == "buzz" ? 22.0f : 40.0f}, l.hair.value_or(skin), 18);
      break;
    }
    case ShopItemTypes::gender: {
      const float w = l.gender == "female" ? 52 : 64;
      part("Head", {0, 45}, {44, 44}, skin, 22);
      part("Body", {0, -20}, {w, 80}, Color::FromHex(0xFFC93C), 18);
      break;
    }
    default:
      break;
  }
}

// Over the screen, hidden until the coin keeper refuses a price.
void BuildCannotBuyPopUp(RectTransform* safe, const MenuStyle& style, const std::string& prefix) {
  RectTransform* holder = ui::Fill(prefix + "PopUpHolder", safe);
  auto* popUp = holder->Object().AddComponent<CannotBuyUIPopUp>();
  RectTransform* panel = ui::Fill("CannotBuyPopUp", holder);
  ui::Paint(panel, Color(0, 0, 0, 0.6f));  // takes the touches meant for the screen beneath
  RectTransform* card = ui::Box("Card", panel, {0.5f, 0.5f}, {0, 0}, {800, 480});
  ui::Paint(card, style.menu.cardEdge, 50);
  ui::Paint(ui::Fill("Face", card, 10), style.screens.panel, 44);
  ui::WriteKey(ui::Box("Line", card, {0.5f, 0.5f}, {0, 80}, {720, 140}), "common_not_enough_coins",
               {58, style.menu.text, TextAnchor::MiddleCenter, true, true});
  Button* ok = ui::ChunkyButton("CannotBuyOk", card, {0.5f, 0}, {0, 110}, {300, 120}, "common_ok", style.buy);
  ok->onClick += Delegate<void()>::Bind<&CannotBuyUIPopUp::Close>(popUp);
  popUp->panel = &panel->Object();
}

// The look shop: the preview over five tabs of item buttons, a buy button, the refusal pop-up.
void BuildLookShop(const char* sceneName, const std::string& prefix, const char* titleKey) {
  MenuStyle style = MenuStyle::Load();
  Frame f = MakeFrame(sceneName, prefix, titleKey, style);
  RectTransform* safe = f.safe;
  auto* shop = safe->Object().AddComponent<ShopController>();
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
    float x = (static_cast<float>(t) - 2.0f) * (tabWidth + 10);
    RectTransform* tabBox = ui::Box(fmt::format("ShopTab_{}", spec.name), safe, {0.5f, 1}, {x, -880}, {tabWidth, 96});
    Image* face = ui::Paint(tabBox, style.hub.face, 28);
    ui::WriteKey(ui::Fill("Label", tabBox, 6), spec.key, {34, style.menu.text, TextAnchor::MiddleCenter, true, true});
    auto* button = tabBox->Object().AddComponent<Button>();
    RectTransform* list = ui::Box(fmt::format("ShopList_{}", spec.name), safe, {0.5f, 1}, {0, -1260}, {1000, 620});
    tabs->tabs.push_back({spec.type, face, &list->Object()});
    const ShopItemTypes type = spec.type;
    button->onClick += Delegate<void()>::FromCallable([tabs, type] { tabs->Open(type); });

    int slot = 0;
    for (const ShopItemData& item : shop->shopItensData) {
      if (item.type != type) continue;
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
      RectTransform* lock = ui::Fill("Locked", card, 6);
      ui::Paint(lock, style.screens.locked, 26)->raycastTarget = false;
      ui::WriteKey(ui::Fill("Label", lock), "shop_locked", {34, style.menu.muted, TextAnchor::MiddleCenter, true, false});
      view->lockedIndicator = &lock->Object();
      auto* press = card->Object().AddComponent<Button>();
      press->onClick += Delegate<void()>::Bind<&ShopItemView::OnClick>(view);
      shop->itens.push_back(view);
      PaintItemPicture(item, RectTransform::Of(view->itemImage->Object()), view->itemImage);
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
  RectTransform* dim = ui::Fill("Unavailable", RectTransform::Of(buy->Object()));
  ui::Paint(dim, Color(0, 0, 0, 0.5f), 30)->raycastTarget = false;
  shop->buyButtonVisuals = &dim->Object();

  BuildCannotBuyPopUp(safe, style, prefix);
}

CardUISlot* MakeCardFace(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                         const MenuStyle& style, float textSize) {
  RectTransform* box = ui::Box(name, parent, anchor, position, size);
  ui::Paint(box, style.menu.cardEdge, 18);
  auto* slot = box->Object().AddComponent<CardUISlot>();
  slot->face = ui::Paint(ui::Fill("Face", box, 5), Color(1, 1, 1, 1), 14);
  slot->face->raycastTarget = false;
  slot->nameText = ui::Write(ui::Box("Name", box, {0.5f, 0.5f}, {0, size.y * 0.12f}, {size.x - 12, size.y * 0.5f}), "",
                             {textSize, style.screens.top, TextAnchor::MiddleCenter, true, false});
  slot->nameText->SetWrap(true);
  slot->levelText = ui::Write(ui::Box("Level", box, {0.5f, 0}, {0, size.y * 0.14f}, {size.x - 12, size.y * 0.22f}), "",
                              {textSize * 0.85f, style.screens.top, TextAnchor::MiddleCenter, true, false});
  RectTransform* lock = ui::Fill("Locked", box, 5);
  ui::Paint(lock, style.screens.locked, 14)->raycastTarget = false;
  ui::Disc(ui::Box("Padlock", lock, {0.5f, 0.5f}, {0, 0}, {size.x * 0.4f, size.x * 0.4f}), style.menu.muted)->raycastTarget = false;
  slot->lockedMark = &lock->Object();
  RectTransform* selected = ui::Fill("Selected", box, -6);
  ui::Paint(selected, Color(1, 1, 1, 0.3f), 22)->raycastTarget = false;
  slot->selectedMark = &selected->Object();
  return slot;
}

// The card screen: equip slots and attributes, boosters, the whole collection, the reveal.
void BuildCardScreen() {
  MenuStyle style = MenuStyle::Load();
  Frame f = MakeFrame(LevelManager::CARD_DEX_SCENE, "Cards", "menu_cards", style);
  RectTransform* safe = f.safe;
  CardCatalog* catalog = GameAssets::Loaded() ? GameAssets::cards() : nullptr;
  if (!catalog) return;
  auto* panel = safe->Object().AddComponent<CardsPanelManager>();
  panel->catalog = catalog;
  panel->character = catalog->Character("player");

  ui::WriteKey(ui::Box("SlotsTitle", safe, {0.5f, 1}, {-260, -200}, {480, 60}), "cards_slots",
               {40, style.menu.accent, TextAnchor::MiddleCenter, true, true});
  const int slots = panel->character ? static_cast<int>(panel->character->CardsEquipped().size()) : 0;
  for (int i = 0; i < slots; ++i) {
    CardUISlot* slot = MakeCardFace(fmt::format("CardSlot{}", i), safe, {0.5f, 1}, {-380.0f + 240.0f * static_cast<float>(i), -400},
                                    {220, 290}, style, 34);
    auto* press = slot->Object().AddComponent<Button>();
    press->onClick += Delegate<void()>::FromCallable([panel, i] { panel->SelectSlot(i); });
    panel->equipSlots.push_back(slot);
  }
  const char* attributes[] = {"attr_accuracy", "attr_composure", "attr_range", "attr_reaction", "attr_agility"};
  RectTransform* stats = ui::Box("Attributes", safe, {0.5f, 1}, {270, -390}, {460, 330});
  ui::Paint(stats, style.screens.panel, 30);
  for (int a = 0; a < 5; ++a) {
    float y = -40.0f - 62.0f * static_cast<float>(a);
    ui::WriteKey(ui::Box(fmt::format("Attribute{}", a), stats, {0, 1}, {30, y}, {300, 56}, {0, 0.5f}), attributes[a],
                 {36, style.menu.text, TextAnchor::MiddleLeft, true, false});
    panel->attributeValues.push_back(ui::Write(ui::Box(fmt::format("AttributeValue{}", a), stats, {1, 1}, {-30, y}, {120, 56}, {1, 0.5f}),
                                               "0", {40, style.menu.accent, TextAnchor::MiddleRight, true, false}));
  }

  ui::WriteKey(ui::Box("BoostersTitle", safe, {0.5f, 1}, {0, -600}, {600, 60}), "cards_boosters",
               {40, style.menu.accent, TextAnchor::MiddleCenter, true, true});
  int b = 0;
  for (const auto& pack : catalog->packs()) {
    if (b >= 3) break;
    RectTransform* card = ui::Box(fmt::format("Booster{}", b), safe, {0.5f, 1}, {-340.0f + 340.0f * static_cast<float>(b), -750}, {320, 220});
    ui::Paint(card, style.menu.cardEdge, 28);
    ui::Paint(ui::Fill("Face", card, 6), style.screens.panel, 24);
    ui::Write(ui::Box("Name", card, {0.5f, 1}, {0, -36}, {300, 56}), pack->name(), {36, style.menu.text, TextAnchor::MiddleCenter, true, false});
    Button* buy = ui::ChunkyButton(fmt::format("BuyBooster{}", b), card, {0.5f, 0}, {0, 60}, {260, 90}, "cards_open", style.buy);
    ui::Write(ui::Box("Price", card, {0.5f, 0.5f}, {0, 22}, {300, 50}), fmt::format("{}", pack->Price()),
              {34, style.menu.accent, TextAnchor::MiddleCenter, true, false});
    const int index = b;
    buy->onClick += Delegate<void()>::FromCallable([panel, index] { panel->BuyBooster(index); });
    panel->boosters.push_back(pack.get());
    ++b;
  }

  // Eight to a row: the whole collection on one screen.
  const auto& all = catalog->cards();
  int tile = 0;
  for (const auto& card : all) {
    if (card->IsDefaultCard()) continue;
    const int col = tile % 8, row = tile / 8;
    CardUISlot* slot = MakeCardFace(fmt::format("CollectionCard{}", tile), safe, {0.5f, 1},
                                    {-437.5f + 125.0f * static_cast<float>(col), -960.0f - 165.0f * static_cast<float>(row)},
                                    {115, 155}, style, 20);
    slot->card = card.get();
    const int index = tile;
    slot->Object().AddComponent<Button>()->onClick += Delegate<void()>::FromCallable([panel, index] { panel->EquipFromCollection(index); });
    panel->collection.push_back(slot);
    ++tile;
  }

  // The reveal: the booster's cards one by one, a tap on the card turning up the next.
  RectTransform* reward = ui::Fill("BoosterReward", safe);
  ui::Paint(reward, Color(0, 0, 0, 0.75f));
  ui::WriteKey(ui::Box("Hint", reward, {0.5f, 0.5f}, {0, 480}, {900, 80}), "cards_tap_to_reveal",
               {44, style.menu.text, TextAnchor::MiddleCenter, true, true});
  RectTransform* shine = ui::Box("Shine", reward, {0.5f, 0.5f}, {0, 40}, {560, 700});
  ui::Paint(shine, Color(1, 0.95f, 0.6f, 0.25f), 80)->raycastTarget = false;
  panel->rewardCard = MakeCardFace("RewardCard", reward, {0.5f, 0.5f}, {0, 40}, {420, 560}, style, 56);
  panel->rewardCard->Object().AddComponent<Button>()->onClick += Delegate<void()>::Bind<&CardsPanelManager::RevealNext>(panel);
  panel->rewardCount = ui::Write(ui::Box("Count", reward, {0.5f, 0.5f}, {0, -330}, {400, 70}), "",
                                 {44, style.menu.accent, TextAnchor::MiddleCenter, true, true});
  panel->rewardPanel = &reward->Object();

  BuildCannotBuyPopUp(safe, style, "Cards");
}

}  // namespace

void BuildShopScene(Scene&) { BuildLookShop(LevelManager::SHOP_SCENE, "Shop", "menu_shop"); }
void BuildCardDexScene(Scene&) { BuildCardScreen(); }
void BuildCustomizeScene(Scene&) { BuildLookShop(LevelManager::CUSTOMIZE_SCENE, "Customize", "shop_title"); }

}  // namespace netkick::scenes
