/*
 * Builds the menu hub's row of entry buttons and the options and upgrades screens those buttons
 * lead to. MakeScreen supplies the common frame (backdrop, back button, title, coins) and returns
 * a body, into which the builders stack cards at fixed offsets from the top. Taps are routed by
 * delegates to MenuHub or to a component added on the spot, which also receives pointers to the
 * labels and images it has to update. Screens come back switched off, and the hub opens them. The
 * hub may be null, in which case the buttons are built without their navigation.
 */
#include "scenes/menu/HubScreens.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/data/DataReader.h"
#include "engine/render/RenderQuality.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIView.h"
#include "game/cards/CardAlert.h"
#include "game/economy/CannotBuyUIPopUp.h"
#include "game/economy/CoinsManager.h"
#include "game/economy/PlayerCurrencyUIView.h"
#include "game/economy/UpgradeConfig.h"
#include "game/economy/UpgradeScreen.h"
#include "game/economy/UpgradeView.h"
#include "game/framework/audio/MusicController.h"
#include "scenes/GameAssets.h"
#include "game/framework/localization/LocalizationSelection.h"
#include "game/framework/localization/LocalizeRichLabel.h"
#include "game/framework/ui/SettingToggle.h"
#include "game/match/GlobalManager.h"
#include "game/match/UIGameDataConfig.h"
#include "game/progression/MenuHub.h"
#include "scenes/menu/MenuStyle.h"
#include "scenes/menu/MenuUi.h"

namespace netkick::scenes::menu {

using namespace engine;
using D0 = Delegate<void()>;

// The caller adds its content to `body` and keeps `view` to show or hide the screen. A null `hub`
// still gives a complete screen, but its back button has no handler.
ScreenParts MakeScreen(const std::string& name, RectTransform* root, const std::string& titleKey, const MenuStyle& style,
                       MenuHub* hub) {
  ScreenParts out;
  RectTransform* screen = ui::Fill(name, root);
  out.view = screen->Object().AddComponent<UIView>();
  out.view->startHidden = true;
  out.view->deactivateWhenHidden = true;
  out.view->showAnimation.scale = true;
  out.view->showAnimation.scaleFrom = 0.96f;
  // The backdrop takes every touch, so nothing of the hub beneath can be pressed through it.
  ui::Paint(screen, style.screens.bottom);
  // The gradient is tinted with the top colour and laid over the solid bottom colour, so two plain
  // colours from the style make the blend. It ignores touches and leaves them to the backdrop.
  auto* blend = ui::Fill("Blend", screen)->Object().AddComponent<Image>();
  blend->sprite = SpriteFactory::VerticalGradient(256);
  blend->SetColor(style.screens.top);
  blend->raycastTarget = false;
  // The backdrop belongs to the full screen and the controls to this inner rectangle, so the
  // colour reaches the display's edges while the buttons stay clear of notches and rounded
  // corners.
  RectTransform* safe = ui::Fill("Safe", screen);
  safe->Object().AddComponent<SafeArea>();
  Button* back = ui::ChunkyButton(name + "Back", safe, {0, 1}, {140, -100}, {230, 120}, "common_back", style.back);
  if (hub) back->onClick += D0::Bind<&MenuHub::Close>(hub);
  ui::WriteKey(ui::Box("Title", safe, {0.5f, 1}, {-15, -100}, {420, 120}), titleKey,
               {style.screens.titleSize, style.menu.accent, TextAnchor::MiddleCenter, true, true});
  CoinPill(safe, style, {1, 1}, {-175, -100});
  out.body = RectTransform::Create("Body", safe);
  out.body->Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  out.body->Stretch(0, 0, 0, 200);
  // Asleep until the hub opens it: its parts wake up to the career as it stands then.
  screen->Object().SetActive(false);
  return out;
}

// The radius of 52 is half the height of 104, which makes the ends full half-circles. The amount
// is right-aligned, so a longer number grows towards the coin and not out of the pill.
void CoinPill(RectTransform* parent, const MenuStyle& style, Vector2 anchor, Vector2 position) {
  RectTransform* pill = ui::Box("Coins", parent, anchor, position, {310, 104});
  ui::Paint(pill, style.menu.card, 52);
  ui::Disc(ui::Box("CoinIcon", pill, {0, 0.5f}, {58, 0}, {70, 70}), style.menu.accent)->raycastTarget = false;
  RectTransform* amount = ui::Box("Amount", pill, {0.5f, 0.5f}, {30, 0}, {210, 84});
  Text* label = ui::Write(amount, "0", {52, style.menu.text, TextAnchor::MiddleRight, true, false});
  auto* balance = label->Object().AddComponent<PlayerCurrencyUIView>();
  // The label is passed in directly on the next line, with `_getTextOnStart` off. The "0" written
  // above is what shows until the view writes a balance.
  balance->_getTextOnStart = false;
  balance->_currencyText = label;
}

// Returns the component without a catalogue; the caller must set `catalog`, as BuildHubEntries
// does. The disc is centred an eighth of its size in from the owner's top right corner: at 56 that
// is 7 units, so it sticks out by 21.
CardAlert* AddCardAlert(RectTransform* owner, const std::string& name, float size, const MenuStyle& style) {
  RectTransform* alert = ui::Box(name, owner, {1, 1}, {-size / 8, -size / 8}, {size, size});
  ui::Disc(alert, Color::FromHex(0xE63946))->raycastTarget = false;
  ui::Write(ui::Fill("Mark", alert), "!", {size * 0.72f, style.menu.text, TextAnchor::MiddleCenter, true, false});
  // On the owner and not on the mark, because the mark starts inactive and a component on it would
  // not be running to switch it on.
  auto* hint = owner->Object().AddComponent<CardAlert>();
  hint->alertIcon = &alert->Object();
  alert->Object().SetActive(false);
  return hint;
}

// Each table row pairs an object name and a label key with the MenuHub method to call, so a single
// loop can build and wire the buttons.
void BuildHubEntries(RectTransform* root, const MenuStyle& style, MenuHub* hub) {
  struct Entry {
    const char* name;
    const char* key;
    void (MenuHub::*open)();
  };
  const Entry entries[] = {{"ToursButton", "menu_tours", &MenuHub::OpenTours},
                           {"UpgradesButton", "menu_upgrades", &MenuHub::OpenUpgrades},
                           {"ShopButton", "menu_shop", &MenuHub::OpenShop},
                           {"CardsButton", "menu_cards", &MenuHub::OpenCards},
                           {"OptionsButton", "menu_options", &MenuHub::OpenOptions}};
  constexpr float kWidth = 198, kGap = 12;
  // The -2 centres exactly five entries: the step is 198 + 12 = 210, so they stand at -420, -210,
  // 0, 210 and 420. Another entry in the table needs a new factor here and probably narrower
  // buttons, as the row is already 1038 wide.
  const float left = -2 * (kWidth + kGap);
  for (size_t i = 0; i < std::size(entries); ++i) {
    const Entry& e = entries[i];
    Button* b = ui::ChunkyButton(e.name, root, {0.5f, 0}, {left + static_cast<float>(i) * (kWidth + kGap), 540},
                                 {kWidth, 150}, e.key, style.hub);
    // The method pointer is copied into the handler because `e` refers to a local table that is
    // gone by the time anyone taps.
    if (hub) b->onClick += D0::FromCallable([hub, open = e.open] { (hub->*open)(); });
    // The card screen's "!" on its entry: something there is within the coins' reach.
    if (e.open == &MenuHub::OpenCards && GameAssets::Loaded())
      AddCardAlert(RectTransform::Of(b->Object()), "CardsAlert", 56, style)->catalog = GameAssets::cards();
  }
}

namespace {

// A labelled row of the options screen's panel.
RectTransform* Row(const std::string& name, RectTransform* panel, float y, float height) {
  // The pivot is on the top edge, so `y` is where the row starts below the card's top. At 900 wide
  // in a 980 card it leaves 40 at each side.
  return ui::Box(name, panel, {0.5f, 1}, {0, y}, {900, height}, {0.5f, 1});
}

// The width has to end before the row's control begins: a slider starts 400 from the left and a
// stepper 410, so the default 360 and the steppers' 330 both fit. Title rows have no control and
// pass the full 900.
Text* RowLabel(RectTransform* row, const std::string& key, const MenuStyle& style, float width = 360) {
  return ui::WriteKey(ui::Box("Label", row, {0, 0.5f}, {0, 0}, {width, 90}, {0, 0.5f}), key,
                      {style.screens.labelSize, style.menu.text, TextAnchor::MiddleLeft, true, false});
}

// Gives back the handle's image through `handleImage`, because the music controller needs it as
// well as the slider.
Slider* VolumeSlider(RectTransform* row, const MenuStyle& style, Image*& handleImage) {
  RectTransform* bar = ui::Box("Slider", row, {1, 0.5f}, {0, 0}, {500, 90}, {1, 0.5f});
  auto* slider = bar->Object().AddComponent<Slider>();
  RectTransform* track = ui::Box("Track", bar, {0.5f, 0.5f}, {0, 0}, {440, 26});
  ui::Paint(track, style.screens.panelEdge, 13);
  RectTransform* fill = RectTransform::Create("Fill", track);
  fill->Place({0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  ui::Paint(fill, style.menu.accent, 13)->raycastTarget = false;
  // As wide as the track, so the handle's centre travels from one end of the track to the other.
  // The handle itself is 78 wide and reaches past the track by half of that at both ends.
  RectTransform* handleArea = ui::Box("HandleArea", bar, {0.5f, 0.5f}, {0, 0}, {440, 0});
  RectTransform* handle = ui::Box("Handle", handleArea, {0, 0.5f}, {0, 0}, {78, 78});
  handleImage = ui::Disc(handle, style.menu.text);
  handleImage->raycastTarget = false;
  // The slider is given these two rectangles to move as its value changes; the value runs from 0
  // to 1.
  slider->fillRect = fill;
  slider->handleRect = handle;
  slider->SetRange(0, 1);
  return slider;
}

// − value + for one setting.
Text* Stepper(RectTransform* row, const std::string& prefix, const MenuStyle& style, D0 down, D0 up) {
  // Measured from the row's left, the minus covers 410 to 530, the value 555 to 755 and the plus
  // 780 to 900, which leaves 25 between them. The returned text is empty, and the caller has to
  // fill it.
  Button* minus = ui::ChunkyButton(prefix + "Down", row, {1, 0.5f}, {-430, 0}, {120, 110}, "options_less", style.hub);
  Button* plus = ui::ChunkyButton(prefix + "Up", row, {1, 0.5f}, {-60, 0}, {120, 110}, "options_more", style.hub);
  minus->onClick += down;
  plus->onClick += up;
  RectTransform* value = ui::Box("Value", row, {1, 0.5f}, {-245, 0}, {200, 100});
  ui::Paint(value, style.menu.card, 30);
  return ui::Write(ui::Fill("Text", value), "", {52, style.menu.text, TextAnchor::MiddleCenter, true, false});
}

// Lays the options screen's labels out as a card: returns the inner panel.
RectTransform* Card(const std::string& name, RectTransform* body, float y, float height, const MenuStyle& style) {
  // What comes back is the outer card, with the "Face" as its first child. Rows added to it later
  // are therefore drawn over the face, and their offsets count from the card's outer top edge.
  RectTransform* card = ui::Box(name, body, {0.5f, 1}, {0, y}, {980, height}, {0.5f, 1});
  ui::Paint(card, style.screens.panelEdge, 44);
  ui::Paint(ui::Fill("Face", card, 6), style.screens.panel, 40);
  return card;
}

// The picture's quality level: the renderer picks one from the first match's frame times; a
// step here sets and saves another (multisampling follows at the next start).
void QualityRow(RectTransform* body, float y, const MenuStyle& style) {
  RectTransform* card = Card("Graphics", body, y, 160, style);
  RectTransform* row = Row("Quality", card, -20, 120);
  RowLabel(row, "options_quality", style, 330);
  // The step handlers are needed to build the stepper, but the label they update exists only
  // afterwards. This shared, still empty reference is captured by both and filled in once the
  // stepper is there.
  auto show = std::make_shared<Ref<LocalizeRichLabel>>();
  auto step = [show](int by) {
    // The level is read from the renderer at each tap, so a level it picked by itself is the
    // starting point. The clamp keeps it within 0 to 2: a plus at 2 stays at 2 and a minus at 0
    // stays at 0.
    const int level = std::clamp(static_cast<int>(RenderQuality::level()) + by, 0, 2);
    // A step of 0 just refreshes the label; calling Set for it would save a choice the player did
    // not make.
    if (by != 0) RenderQuality::Set(static_cast<QualityLevel>(level));
    // Empty once the label is destroyed, and then there is nothing left to update.
    if (!*show) return;
    (*show)->Key = std::string("options_quality_") + RenderQuality::Name(static_cast<QualityLevel>(level));
    (*show)->ChangeLanguage();
  };
  Text* value = Stepper(row, "Quality", style, D0::FromCallable([step] { step(-1); }), D0::FromCallable([step] { step(1); }));
  *show = Ref<LocalizeRichLabel>(value->Object().AddComponent<LocalizeRichLabel>());
  // Shows the current level at once, since the stepper's text starts empty.
  step(0);
}

}  // namespace

// Either the complete list or none of it: a file that cannot be read, or a bad entry anywhere in
// it, is logged and yields no extra rows, and the options screen is built without that card.
std::vector<ToggleRowSpec> LoadToggleRows() {
  std::vector<ToggleRowSpec> rows;
  try {
    DataReader d = DataReader::Load("scenes/options.json");
    for (const DataReader& r : d.Array("toggles")) rows.push_back({r.String("key"), r.String("label"), r.Bool("default")});
  } catch (const DataError& e) {
    Console::Error(std::string("Options screen: ") + e.what() + "; showing no extra rows");
    // Rows read before the bad one are already in the list, so they are dropped here.
    rows.clear();
  }
  return rows;
}

// Stacks the cards from the top down by hand: sound covers 20 to 350 below the body's top,
// language 380 to 680 and sensitivity 710 to 1130. A change in one card's height means moving each
// card after it.
UIView* BuildOptionsScreen(RectTransform* root, const MenuStyle& style, MenuHub* hub,
                           const std::vector<ToggleRowSpec>& toggles) {
  ScreenParts s = MakeScreen("OptionsScreen", root, "options_title", style, hub);
  RectTransform* body = s.body;

  RectTransform* sound = Card("Sound", body, -20, 330, style);
  // On the screen's own object, so one controller serves both sliders and their handles.
  auto* music = s.view->Object().AddComponent<MusicController>();
  Image* bgmHandle = nullptr;
  Image* sfxHandle = nullptr;
  RectTransform* bgmRow = Row("MusicRow", sound, -40, 120);
  RowLabel(bgmRow, "options_music", style);
  music->_bgmSlider = VolumeSlider(bgmRow, style, bgmHandle);
  // Both sliders come from the same helper with the name "Slider"; the new names tell them apart
  // in the object tree.
  music->_bgmSlider->Object().SetName("MusicSlider");
  RectTransform* sfxRow = Row("SfxRow", sound, -180, 120);
  RowLabel(sfxRow, "options_sfx", style);
  music->_sfxSlider = VolumeSlider(sfxRow, style, sfxHandle);
  music->_sfxSlider->Object().SetName("SfxSlider");
  // A muted channel shows a hollow handle.
  music->_blueball = SpriteFactory::Circle(256);
  music->_redball = SpriteFactory::RoundedOutline(128, 22);
  music->_BGMHandler = bgmHandle;
  music->_SFXHandler = sfxHandle;

  RectTransform* language = Card("Language", body, -380, 300, style);
  RowLabel(Row("Title", language, -30, 90), "options_language", style, 900);
  RectTransform* picker = Row("Picker", language, -130, 140);
  auto* selection = picker->Object().AddComponent<LocalizationSelection>();
  RectTransform* flag = ui::Box("Flag", picker, {0.5f, 0.5f}, {-150, 0}, {150, 100});
  selection->_flag = flag->Object().AddComponent<Image>();
  selection->_flag->preserveAspect = true;
  selection->_flag->raycastTarget = false;
  // The name is itself a string-table entry, so it changes with the language and no code here has
  // to set it.
  ui::WriteKey(ui::Box("LanguageName", picker, {0.5f, 0.5f}, {90, 0}, {300, 100}), "language_name",
               {50, style.menu.text, TextAnchor::MiddleCenter, true, false});
  Button* previous = ui::ChunkyButton("LanguagePrevious", picker, {0, 0.5f}, {60, 0}, {120, 110}, "options_previous", style.hub);
  Button* next = ui::ChunkyButton("LanguageNext", picker, {1, 0.5f}, {-60, 0}, {120, 110}, "options_next", style.hub);
  previous->onClick += D0::Bind<&LocalizationSelection::ButtonDown>(selection);
  next->onClick += D0::Bind<&LocalizationSelection::ButtonUp>(selection);

  RectTransform* swipe = Card("Sensitivity", body, -710, 420, style);
  RowLabel(Row("Title", swipe, -30, 90), "options_sensitivity", style, 900);
  auto* config = swipe->Object().AddComponent<UIGameDataConfig>();
  RectTransform* xRow = Row("Horizontal", swipe, -140, 120);
  RowLabel(xRow, "options_horizontal", style, 330);
  Text* xText = Stepper(xRow, "SensitivityX", style, D0::Bind<&UIGameDataConfig::DecreaseSensibilityX>(config),
                        D0::Bind<&UIGameDataConfig::IncreaseSensibilityX>(config));
  RectTransform* yRow = Row("Vertical", swipe, -275, 120);
  RowLabel(yRow, "options_vertical", style, 330);
  Text* yText = Stepper(yRow, "SensitivityY", style, D0::Bind<&UIGameDataConfig::DecreaseSensibilityY>(config),
                        D0::Bind<&UIGameDataConfig::IncreaseSensibilityY>(config));
  // The handler keeps references that can turn empty instead of raw pointers, so an event that
  // arrives after a label is destroyed skips that label.
  Ref<Text> xRef(xText), yRef(yText);
  config->onTextsChanged += Delegate<void(const std::string&, const std::string&)>::FromCallable(
      [xRef, yRef](const std::string& x, const std::string& y) {
        if (xRef) xRef->SetText(x);
        if (yRef) yRef->SetText(y);
      });
  // Comes after the handler is attached: both values start as empty text, and an earlier refresh
  // would have had no listener to fill them.
  config->Refresh();

  // Rows other features add: one toggle each, saved under its key.
  float graphicsY = -1150;
  if (!toggles.empty()) {
    // Each row takes 130, its own 120 and a gap of 10, plus 40 for the card's margins. Two rows
    // give 40 + 260 = 300, so this card covers 1150 to 1450 and the graphics card moves from 1150
    // down to 1150 + 320 = 1470.
    float height = 40 + 130.0f * static_cast<float>(toggles.size());
    graphicsY -= height + 20;
    RectTransform* extra = Card("Toggles", body, -1150, height, style);
    for (size_t i = 0; i < toggles.size(); ++i) {
      const ToggleRowSpec& spec = toggles[i];
      RectTransform* row = Row("Toggle_" + spec.key, extra, -20 - 130.0f * static_cast<float>(i), 120);
      RowLabel(row, spec.labelKey, style, 700);
      RectTransform* box = ui::Box("Switch", row, {1, 0.5f}, {-60, 0}, {110, 110});
      ui::Paint(box, style.menu.card, 28);
      auto* toggle = box->Object().AddComponent<Toggle>();
      // Inset by 22 in a box of 110, the mark is 66 wide. It is the toggle's graphic, and it
      // ignores touches so that they land on the box.
      RectTransform* check = ui::Fill("Check", box, 22);
      toggle->graphic = ui::Paint(check, style.menu.accent, 16);
      toggle->graphic->raycastTarget = false;
      // Ties the toggle to the row's key and its default state; the switch is set up here without
      // a value of its own.
      auto* setting = box->Object().AddComponent<SettingToggle>();
      setting->key = spec.key;
      setting->defaultOn = spec.defaultOn;
      setting->toggle = toggle;
    }
  }
  QualityRow(body, graphicsY, style);
  return s.view;
}

// Sets just the colours and the button style; the caller still has to assign `screen`. Pass the
// rectangle the dimming should cover: the upgrades screen gives its whole view, header included,
// and not the safe area.
CannotBuyUIPopUp* BuildCannotBuyPopUp(RectTransform* safe, const MenuStyle& style, const std::string& prefix) {
  return ui::CannotBuyPopUp(safe, prefix, {style.menu.cardEdge, style.screens.panel, style.menu.text, style.buy});
}

UIView* BuildUpgradesScreen(RectTransform* root, const MenuStyle& style, MenuHub* hub) {
  ScreenParts s = MakeScreen("UpgradesScreen", root, "upgrade_title", style, hub);
  // Without the game's assets the hub still gets a screen it can open and close, with an empty
  // body.
  if (!GameAssets::Loaded()) return s.view;
  auto* shop = s.view->Object().AddComponent<UpgradeScreen>();
  shop->gameStart = &GlobalManager::onGameStart;
  shop->upgrades = GameAssets::upgrades();
  struct Look {
    const char* name;
    const char* desc;
    Color colour;
  };
  // Matched to the upgrades by position, so this order must be the order of
  // GameAssets::upgrades(); swapping two entries would put one upgrade's name, text and colour on
  // another's price.
  const Look looks[] = {{"upgrade_speed", "upgrade_speed_desc", Color::FromHex(0x2F80ED)},
                        {"upgrade_strength", "upgrade_strength_desc", Color::FromHex(0xE4572E)},
                        {"upgrade_special", "upgrade_special_desc", Color::FromHex(0x9B51E0)}};
  for (size_t i = 0; i < shop->upgrades.size() && i < std::size(looks); ++i) {
    const Look& look = looks[i];
    // A card is 390 high and the step is 420, so the cards start at 40, 460 and 880 with 30
    // between them.
    RectTransform* card = Card(fmt::format("Upgrade{}", i), s.body, -40 - 420.0f * static_cast<float>(i), 390, style);
    RectTransform* badge = ui::Box("Badge", card, {0, 0.5f}, {130, 20}, {190, 190});
    ui::Disc(badge, look.colour)->raycastTarget = false;
    auto* bonus = ui::Write(ui::Fill("Bonus", badge, 20), "", {50, style.menu.text, TextAnchor::MiddleCenter, true, true});
    ui::WriteKey(ui::Box("Name", card, {0, 1}, {270, -70}, {420, 80}, {0, 0.5f}), look.name,
                 {58, style.menu.accent, TextAnchor::MiddleLeft, true, true});
    ui::WriteKey(ui::Box("Description", card, {0, 1}, {270, -165}, {660, 90}, {0, 0.5f}), look.desc,
                 {38, style.menu.muted, TextAnchor::MiddleLeft, false, false})
        ->SetWrap(true);
    Text* level = ui::Write(ui::Box("Level", card, {1, 1}, {-40, -70}, {220, 80}, {1, 0.5f}), "",
                            {48, style.menu.text, TextAnchor::MiddleRight, true, false});
    Button* buy = ui::ChunkyButton(fmt::format("BuyUpgrade{}", i), card, {1, 0}, {-200, 85}, {330, 120}, "upgrade_buy", style.buy);
    // The view sits on the buy button, while the level, price and bonus labels are spread over the
    // card, so each is handed to it by pointer.
    auto* view = buy->Object().AddComponent<UpgradeView>();
    view->currentLevelLabel = level;
    // The price sits on the button under its label.
    RectTransform* price = ui::Box("Price", card, {1, 0}, {-560, 85}, {300, 100});
    // The price box stands to the left of the buy button: from the card's right edge it covers 710
    // to 410, and the button 365 to 35.
    ui::Paint(price, style.menu.card, 30);
    ui::Disc(ui::Box("Coin", price, {0, 0.5f}, {50, 0}, {56, 56}), style.menu.accent)->raycastTarget = false;
    view->currentPriceLabel = ui::Write(ui::Box("Value", price, {0.5f, 0.5f}, {30, 0}, {200, 90}), "",
                                        {46, style.menu.text, TextAnchor::MiddleCenter, true, false});
    // Covers just the buy button, so the rest of the card stays bright when the price is out of
    // reach. As the button's last child it lies over the label and takes the tap in its place.
    RectTransform* mask = ui::Fill("Unavailable", RectTransform::Of(buy->Object()));
    ui::Paint(mask, Color(0, 0, 0, 0.5f), 30);
    view->unavailableMask = &mask->Object();
    // A tap on a price the coins do not cover asks the coin keeper, whose refusal the pop-up shows.
    std::shared_ptr<UpgradeConfig> config = shop->upgrades[i];
    // The config is held by shared pointer and its price read at the tap, so the question put to
    // the coin keeper uses the price of that moment.
    mask->Object().AddComponent<Button>()->onClick += Delegate<void()>::FromCallable([config] { CoinsManager::CanBuy(config->currentPrice); });
    view->bonusLabel = bonus;
    // Pushed in step with `upgrades`, so the shop can pair view i with config i.
    shop->upgradeViews.push_back(view);
  }
  // Added after the frame and the cards, so it is drawn over all of them, the back button
  // included.
  BuildCannotBuyPopUp(RectTransform::Of(s.view->Object()), style, "Upgrades")->screen = s.view;
  return s.view;
}

}  // namespace netkick::scenes::menu
