/*
 * Builds the menu's tour strip and the match picker that goes with it. BuildTourScreens lays out a
 * sideways strip with one card per loaded tournament, then a second screen with four match slots,
 * and ties the two together through the strip's scroll handler and the picker. The builders only
 * create objects and hand pointers to the components; texts left blank here are for those
 * components to fill. The panel assets live in a static store because the cards point into it, and
 * the background sprites are shared by the cards, the backdrop fade and the picker.
 */
#include "scenes/menu/TourScreensBuilder.h"

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/framework/ui/Pictures.h"
#include "game/progression/MenuHub.h"
#include "game/progression/MenuManager.h"
#include "game/progression/TourScreens.h"
#include "game/progression/TournamentsConfig.h"
#include "scenes/menu/HubScreens.h"
#include "scenes/menu/MenuStyle.h"

namespace netkick::scenes::menu {
namespace {

using namespace engine;
using D0 = Delegate<void()>;

// The strips' geometry on the 1080-wide reference: a card in the middle, its neighbours peeking.
constexpr float kTourWidth = 640, kTourHeight = 1220, kTourGap = 40;
// The picker's cards are a little smaller than the tour cards, so their strip has its own padding
// and step: 230 at the left and 660 from one card to the next, against 220 and 680 for the tours.
constexpr float kSlotWidth = 620, kSlotHeight = 1180, kSlotGap = 40;

// The panels' lasting store: the strip keeps pointers into it for the whole run.
std::vector<TourPanelAsset>& PanelAssets(TournamentsConfig* career) {
  static std::vector<TourPanelAsset> assets;
  static TournamentsConfig* loadedFor = nullptr;
  // Loads on the first call, for another config object, or when the number of tournaments has
  // changed. A second build with the same config reuses the store, so the addresses held by the
  // cards stay good. Assigning the vector replaces its elements, and pointers taken before that
  // must not be used after it. With a null career nothing is loaded and the store comes back as it
  // stands, empty if nothing was loaded before.
  if (career && (loadedFor != career || assets.size() != career->tournaments.size())) {
    assets = TourPanelAsset::LoadAll(career->tournaments);
    loadedFor = career;
  }
  return assets;
}

// What a caller needs from a finished strip: the scroll view for the handlers that follow it, and
// the content to put cards into. The scene objects own both; this only points at them.
struct Strip {
  ScrollView* scroll = nullptr;
  RectTransform* content = nullptr;
};

// Makes a masked viewport across the parent's full width, with a wide content inside it that
// scrolls sideways. The count, width and gap must be the same ones later given to Card, or the
// last card will not come to rest in the middle.
Strip MakeStrip(const std::string& name, RectTransform* parent, float top, float height, int count, float width, float gap) {
  RectTransform* viewport = RectTransform::Create(name, parent);
  viewport->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, top}, {0, height});
  ui::Paint(viewport, Color(0, 0, 0, 0.001f));  // takes the drags between the cards
  viewport->Object().AddComponent<Mask>();
  const float padding = (1080 - width) / 2;
  // The padding on both ends lets the first and the last card sit in the centre of a 1080-wide
  // view. Three tour cards give 2 * 220 + 3 * 640 + 2 * 40 = 2440, so the content travels 2440 -
  // 1080 = 1360, which is two steps of 680.
  const float contentWidth = 2 * padding + count * width + (count - 1) * gap;
  RectTransform* content = RectTransform::Create("Content", viewport);
  // Pinned to the viewport's left edge with its pivot there too, so position 0 shows the first
  // card and the content grows to the right. Its height follows the viewport.
  content->Place({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {contentWidth, 0});
  auto* scroll = viewport->Object().AddComponent<ScrollView>();
  scroll->content = content;
  scroll->vertical = false;
  scroll->movementType = ScrollMovement::Clamped;
  return {scroll, content};
}

// Places card i by the same padding and step MakeStrip used for the content's width: tour card 0
// starts at 220, card 1 at 900, card 2 at 1580. The card is an edge colour with a face laid 8
// inside it, and the face lets touches through to the card itself.
RectTransform* Card(const std::string& name, RectTransform* content, int i, float width, float height, float gap,
                    Color edge, Color face) {
  const float padding = (1080 - width) / 2;
  RectTransform* card = RectTransform::Create(name, content);
  card->Place({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {padding + i * (width + gap), 0}, {width, height});
  ui::Paint(card, edge, 48);
  ui::Paint(ui::Fill("Face", card, 8), face, 42)->raycastTarget = false;
  return card;
}

// A padlock drawn from a shackle ring and a body.
void Padlock(RectTransform* parent, Vector2 at, float size, Color colour) {
  // Each part is a share of the size, so the lock keeps its shape at any scale: at 220 the shackle
  // is 132 by 121 and the body 176 by 121. No part takes touches, so a press on the lock still
  // reaches what lies under it.
  RectTransform* lock = ui::Box("Padlock", parent, {0.5f, 0.5f}, at, {size, size});
  auto* shackle = ui::Box("Shackle", lock, {0.5f, 1}, {0, -size * 0.22f}, {size * 0.6f, size * 0.55f})->Object().AddComponent<Image>();
  shackle->sprite = SpriteFactory::RoundedOutline(64, 14);
  shackle->SetColor(colour);
  shackle->raycastTarget = false;
  ui::Paint(ui::Box("Body", lock, {0.5f, 0}, {0, size * 0.3f}, {size * 0.8f, size * 0.55f}), colour, 18)->raycastTarget = false;
  ui::Disc(ui::Box("Hole", lock, {0.5f, 0}, {0, size * 0.32f}, {size * 0.14f, size * 0.14f}), Color(0, 0, 0, 0.6f))->raycastTarget = false;
}

// Builds one tour card from back to front and wires its parts into a TourPanel. The order of
// creation matters: the locked veil must come after the art and the trophy to cover them, and the
// foot after the veil to stay readable. The asset is kept by pointer, so it must outlive the card.
TourPanel* BuildTourPanel(RectTransform* content, int i, TourPanelAsset* asset, PanelScrollHandler* strip, const MenuStyle& style) {
  const MenuStyle::Menu& m = style.menu;
  RectTransform* card = Card(fmt::format("TourPanel{:02}", i + 1), content, i, kTourWidth, kTourHeight, kTourGap,
                             m.cardEdge, style.screens.panel);
  auto* panel = card->Object().AddComponent<TourPanel>();
  panel->_tour = i;
  panel->_asset = asset;
  panel->_strip = strip;
  auto* button = card->Object().AddComponent<Button>();
  // The button sits on the card's root, and the pictures laid over it have raycastTarget off. An
  // image added later with it left on would swallow presses meant for the card.
  button->onClick += D0::Bind<&TourPanel::Press>(panel);
  // The art fills the top two thirds, its own 2:3 shape kept.
  RectTransform* art = ui::Box("Art", card, {0.5f, 1}, {0, -12}, {kTourWidth - 24, (kTourWidth - 24) * 1.5f}, {0.5f, 1});
  panel->_backgroungImage = art->Object().AddComponent<Image>();
  panel->_backgroungImage->raycastTarget = false;
  panel->_nameText = ui::Write(ui::Box("Name", card, {0.5f, 1}, {0, -90}, {580, 110}), "",
                               {58, m.text, TextAnchor::MiddleCenter, true, true});
  panel->_nameText->SetWrap(true);
  // The trophy on its base, between two palm-leaf sides when won.
  RectTransform* trophyArea = ui::Box("TrophyArea", card, {0.5f, 1}, {0, -520}, {440, 420});
  RectTransform* sides = ui::Fill("Sides", trophyArea);
  ui::Disc(ui::Box("Left", sides, {0, 0.5f}, {50, -30}, {120, 200}), Color::FromHex(0x2E9E4F, 0.85f))->raycastTarget = false;
  ui::Disc(ui::Box("Right", sides, {1, 0.5f}, {-50, -30}, {120, 200}), Color::FromHex(0x2E9E4F, 0.85f))->raycastTarget = false;
  // This image is fully transparent: what shows are the two green discs, which are its children.
  panel->_sidesImage = sides->Object().AddComponent<Image>();
  panel->_sidesImage->SetColor(Color(0, 0, 0, 0));
  panel->_sidesImage->raycastTarget = false;
  RectTransform* glow = ui::Box("Shine", trophyArea, {0.5f, 0.5f}, {0, 20}, {360, 360});
  ui::Disc(glow, Color::FromHex(0xFFE66D, 0.35f))->raycastTarget = false;
  panel->_trophyShine = &glow->Object();
  RectTransform* base = ui::Box("Base", trophyArea, {0.5f, 0}, {0, 30}, {300, 56});
  panel->_baseImage = ui::Paint(base, Color::FromHex(0x7A4B25), 16);
  panel->_baseImage->raycastTarget = false;
  RectTransform* trophy = ui::Box("Trophy", trophyArea, {0.5f, 0}, {0, 50}, {270, 338}, {0.5f, 0});
  panel->_trophyImage = trophy->Object().AddComponent<Image>();
  panel->_trophyImage->raycastTarget = false;
  // Over a locked tour: a dark veil, a padlock and how to open it; the foot stays over it.
  RectTransform* veil = ui::Fill("Locked", card, 8);
  // The same inset of 8 and corner of 42 as the card's face, so the veil covers the face exactly
  // and leaves the coloured edge showing.
  ui::Paint(veil, style.screens.locked, 42)->raycastTarget = false;
  Padlock(veil, {0, 120}, 220, m.text);
  ui::WriteKey(ui::Box("Hint", veil, {0.5f, 0.5f}, {0, -70}, {540, 150}), "tour_locked_hint",
               {42, m.text, TextAnchor::MiddleCenter, true, true})
      ->SetWrap(true);
  panel->_lockedPanel = &veil->Object();
  // The foot of the card: what winning pays, and what a press does.
  RectTransform* foot = ui::Box("Foot", card, {0.5f, 0}, {0, 20}, {kTourWidth - 40, 300}, {0.5f, 0});
  ui::Paint(foot, Color::FromHex(0x0A1D36, 0.9f), 36)->raycastTarget = false;
  RectTransform* reward = ui::Box("Reward", foot, {0.5f, 1}, {30, -60}, {520, 80});
  ui::Disc(ui::Box("Coin", foot, {0.5f, 1}, {-250, -60}, {60, 60}), m.accent)->raycastTarget = false;
  panel->_rewardText = ui::Write(reward, "", {46, m.accent, TextAnchor::MiddleCenter, true, false});
  RectTransform* action = ui::Box("Action", foot, {0.5f, 0}, {0, 90}, {540, 120});
  panel->_actionImage = ui::Paint(action, style.buy.face, 36);
  panel->_actionImage->raycastTarget = false;
  // The panel gets both colours of the action plate, so it can change the plate without knowing
  // the menu style. The plate is painted in the open colour to begin with.
  panel->openColour = style.buy.face;
  panel->lockedColour = style.back.face;
  panel->_matchTypeText = ui::Write(ui::Fill("Label", action, 10), "", {50, m.text, TextAnchor::MiddleCenter, true, true});
  RectTransform* done = ui::Box("RewardAcquired", card, {1, 1}, {-90, -200}, {200, 70});
  ui::Paint(done, m.accent, 30)->raycastTarget = false;
  ui::WriteKey(ui::Fill("Label", done, 6), "tour_cleared", {38, style.screens.panel, TextAnchor::MiddleCenter, true, false});
  panel->_rewardAdquired = &done->Object();
  return panel;
}

// Builds one match card and adds its slot to the picker. Slots are appended, so this must be
// called in card order for slot i of the picker to be card i of the strip.
void BuildMatchSlot(RectTransform* content, int i, TourCharacterSelectManager& picker, MenuManager* menu, const MenuStyle& style) {
  const MenuStyle::Menu& m = style.menu;
  RectTransform* card = Card(fmt::format("MatchSlot{}", i + 1), content, i, kSlotWidth, kSlotHeight, kSlotGap, m.cardEdge,
                             style.screens.panel);
  TourCharacterSelectManager::Slot s;
  s.matchName = ui::Write(ui::Box("MatchName", card, {0.5f, 1}, {0, -70}, {540, 80}), "", {44, m.muted, TextAnchor::MiddleCenter, true, false});
  s.matchType = ui::Write(ui::Box("Stage", card, {0.5f, 1}, {0, -150}, {560, 90}), "", {60, m.accent, TextAnchor::MiddleCenter, true, true});
  RectTransform* frame = ui::Box("Picture", card, {0.5f, 1}, {0, -490}, {520, 520});
  ui::Paint(frame, m.flagFrame, 40)->raycastTarget = false;
  RectTransform* picture = ui::Fill("Image", frame, 10);
  s.background = picture->Object().AddComponent<Image>();
  s.background->preserveAspect = true;
  s.background->raycastTarget = false;
  s.background->sprite = nullptr;
  ui::Portrait flag = ui::MakePortrait("Flag", card, {0.5f, 1}, {-200, -720}, 170, m.flagFrame, m.accent);
  s.enemy = flag.picture;
  s.playerName = ui::Write(ui::Box("Name", card, {0.5f, 1}, {0, -850}, {560, 100}), "", {60, m.text, TextAnchor::MiddleCenter, true, true});
  RectTransform* bar = ui::Box("Progress", card, {0.5f, 0}, {0, 250}, {520, 36});
  ui::Paint(bar, style.screens.panelEdge, 18)->raycastTarget = false;
  RectTransform* fill = ui::Fill("Fill", bar, 4);
  s.progressFill = ui::Paint(fill, m.accent, 14);
  // A filled image can show part of itself, so progress needs no change to the bar's size.
  s.progressFill->type = ImageType::Filled;
  s.progressFill->raycastTarget = false;
  auto* controller = card->Object().AddComponent<CharacterTourController>();
  controller->menu = menu;
  // Every card has a controller of its own, held by the slot and bound to the play button below,
  // so a press starts the match of that card and not of a neighbour.
  s.controller = controller;
  Button* play = ui::ChunkyButton(fmt::format("TourPlay{}", i + 1), card, {0.5f, 0}, {0, 120}, {440, 150}, "tour_play", style.buy);
  play->onClick += D0::Bind<&CharacterTourController::StartNextLevel>(controller);
  s.playButton = &play->Object();
  RectTransform* check = ui::Box("Cleared", card, {1, 1}, {-80, -80}, {110, 110});
  ui::Disc(check, style.buy.face)->raycastTarget = false;
  ui::Write(ui::Fill("Mark", check), "OK", {44, m.text, TextAnchor::MiddleCenter, true, false});
  s.cleared = &check->Object();
  RectTransform* veil = ui::Fill("Locked", card, 8);
  ui::Paint(veil, style.screens.locked, 42)->raycastTarget = false;
  Padlock(veil, {0, 60}, 220, m.text);
  ui::WriteKey(ui::Box("Label", veil, {0.5f, 0}, {0, 150}, {500, 110}), "common_locked", {60, m.text, TextAnchor::MiddleCenter, true, true});
  s.locked = &veil->Object();
  // The vector stores a copy, so the slot goes in last, when all its pointers are set. Anything
  // put into s after this line would not reach the picker.
  picker.slots.push_back(s);
}

}  // namespace

// Builds the tours screen first, because the picker needs its view, its scroll handler and its
// backgrounds, and returns both views for the hub. The number of tour cards is the number of
// loaded assets; the picker has four slots whatever the career holds.
TourScreens BuildTourScreens(RectTransform* root, const MenuStyle& style, MenuHub* hub, MenuManager* menu, TournamentsConfig* career) {
  TourScreens out;
  std::vector<TourPanelAsset>& assets = PanelAssets(career);
  const int count = static_cast<int>(assets.size());

  ScreenParts tours = MakeScreen("ToursScreen", root, "menu_tours", style, hub);
  out.tours = tours.view;
  auto* header = tours.view->Object().AddComponent<TourController>();
  (void)header;
  // The backdrop follows the strip: the art of the panel in view, softened.
  RectTransform* backdrop = ui::Fill("Backdrop", tours.body);
  // Made before the strip so that it lies behind the cards, faint at 0.22 alpha, and passing
  // touches through to them.
  auto* fadeImage = backdrop->Object().AddComponent<Image>();
  fadeImage->SetColor(Color(1, 1, 1, 0.22f));
  fadeImage->raycastTarget = false;
  ui::WriteKey(ui::Box("Choose", tours.body, {0.5f, 1}, {0, -40}, {900, 80}), "tour_choose",
               {48, style.menu.muted, TextAnchor::MiddleCenter, true, false});
  Strip strip = MakeStrip("TourStrip", tours.body, -100, kTourHeight + 40, count, kTourWidth, kTourGap);
  // The handler has to exist before the loop: each panel is given a pointer to it, and it collects
  // one data entry per tour.
  auto* handler = strip.scroll->Object().AddComponent<PanelScrollHandler>();
  handler->_scrollRect = strip.scroll;
  handler->_view = tours.view;
  auto* fade = backdrop->Object().AddComponent<TourPanelFade>();
  fade->_scrollRect = strip.scroll;
  fade->staticImage = fadeImage;
  std::vector<std::shared_ptr<Sprite>> backgrounds;
  for (int i = 0; i < count; ++i) {
    CharacterTourData data;
    data._tournamentConfig = assets[static_cast<size_t>(i)].tournamentConfig;
    // Runs after the config is set and before the push, because the handler keeps a copy: an
    // update made later on this local would be lost.
    data.UpdateData();
    handler->_characterTourData.push_back(data);
    backgrounds.push_back(LoadPicture(assets[static_cast<size_t>(i)].backgroundSprite));
    // Takes the address inside the static store, not a copy of the asset. Index i means the same
    // tour in the assets, the handler's data, the backgrounds and the cards, so nothing may be
    // skipped in this loop.
    TourPanel* panel = BuildTourPanel(strip.content, i, &assets[static_cast<size_t>(i)], handler, style);
    panel->_backgroungImage->sprite = backgrounds.back();
  }
  // Copied once the loop has filled the list; the copies share the same sprites, and the pictures
  // are not loaded again for the fade or the picker.
  fade->_sprites = backgrounds;
  Button* customize = ui::ChunkyButton("ToursCustomize", tours.body, {0.5f, 0}, {0, 110}, {480, 130}, "menu_customize", style.hub);
  customize->onClick += D0::Bind<&TourController::LoadCustomizeShop>(header);

  ScreenParts matches = MakeScreen("MatchesScreen", root, "tour_matches_title", style, hub);
  out.matches = matches.view;
  auto* picker = matches.view->Object().AddComponent<TourCharacterSelectManager>();
  picker->selectMatchView = matches.view;
  picker->_tourView = tours.view;
  picker->_tourScrollHandler = handler;
  picker->tourBackgrounds = backgrounds;
  // Closes the link between the screens: the picker already knows the handler, and now the handler
  // knows the picker. It can be set only here, since the picker is built after the strip.
  handler->_tourCharacter = picker;
  RectTransform* tourArt = ui::Fill("TourArt", matches.body);
  picker->_backgroundImageTour = tourArt->Object().AddComponent<Image>();
  picker->_backgroundImageTour->SetColor(Color(1, 1, 1, 0.25f));
  picker->_backgroundImageTour->raycastTarget = false;
  picker->_tourName = ui::Write(ui::Box("TourName", matches.body, {0.5f, 1}, {0, -40}, {960, 90}), "",
                                {60, style.menu.text, TextAnchor::MiddleCenter, true, true});
  // The 4 here sizes the content and must match the loop below: 2 * 230 + 4 * 620 + 3 * 40 = 3060,
  // a travel of 1980, or three steps of 660. The extra 40 in height leaves 20 above and below the
  // cards.
  Strip slots = MakeStrip("MatchStrip", matches.body, -120, kSlotHeight + 40, 4, kSlotWidth, kSlotGap);
  picker->_panelScrollHandler = slots.scroll;
  for (int i = 0; i < 4; ++i) BuildMatchSlot(slots.content, i, *picker, menu, style);
  return out;
}

}  // namespace netkick::scenes::menu
