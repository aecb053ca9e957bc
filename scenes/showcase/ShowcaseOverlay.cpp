/*
 * Builds the screen-space interface laid over the showcase. LoadStyle gathers texts, colours and
 * sizes into a Style, and BuildShowcaseOverlay turns that Style into a canvas, handing it to the
 * helpers that make buttons and the leaderboard. The helpers share one pattern: Rect_ creates a
 * placed rectangle, then Panel or Label adds the graphic to it. The tree is built in one pass;
 * afterwards the two callbacks registered here rewrite the status line and the volume figure.
 */
#include "scenes/showcase/ShowcaseOverlay.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/data/DataReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/framework/localization/LocalizationController.h"
#include "game/framework/localization/LocalizeRichLabel.h"
#include "game/framework/ui/CustomButton.h"

using namespace engine;

namespace netkick::scenes {
namespace {

// The initial values double as the fallback look: LoadStyle goes back to a fresh Style when its
// data cannot be read.
struct Style {
  // The title is the game's name; every other text is a key of the string table.
  std::string title = "NETKICK", subtitle = "showcase_subtitle";
  int coins = 12500;
  std::string playLabel = "common_play", shopLabel = "menu_shop", playedStatus = "showcase_played";
  std::string sliderLabel = "showcase_music_volume", listTitle = "showcase_leaderboard";
  float sliderValue = 70;
  // Other corner radii derive from this one: 36 gives 26 for a button's sheen, 28 for the list and
  // 42 for the panel rim.
  int radius = 36;
  bool backdrop = false;  // a full-screen backdrop; without it the 3D scene shows around the panel
  float panelOpacity = 0.92f;
  // The controls hang at fixed distances from the panel's top, so a change of height goes to the
  // leaderboard. At 1060 the body inside the rim is 1048 high, which leaves the list 1048 - 530 -
  // 40 = 478.
  float panelHeight = 1060;
  Color backgroundTop = Color::FromHex(0x1B4F8C), backgroundBottom = Color::FromHex(0x0A1A33);
  Color panel = Color::FromHex(0x13325C), panelEdge = Color::FromHex(0x2B5A94);
  Color gold = Color::FromHex(0xFFD23F), text = Color::FromHex(0xFFFFFF), muted = Color::FromHex(0x9FB7D9);
  Color play = Color::FromHex(0x2ECC71), playShadow = Color::FromHex(0x1E8449);
  Color shop = Color::FromHex(0x7F8C9D), shopShadow = Color::FromHex(0x4D5866);
  Color track = Color::FromHex(0x0B2344), fill = Color::FromHex(0xFFB400), handle = Color::FromHex(0xFFFFFF);
  Color row = Color::FromHex(0x1D4477), rowAlt = Color::FromHex(0x193C6A), badge = Color::FromHex(0xFF7A45);
  Color coin = Color::FromHex(0xFFC83D);
  // One leaderboard row. The name is shown as it stands and is not looked up in the string table.
  struct Item {
    std::string name;
    int coins;
  };
  std::vector<Item> items;
};

// All or nothing: a DataError from any read discards the values already taken, so the result is
// either the file's look or the built-in one. Other exception types pass through to the caller.
Style LoadStyle() {
  Style s;
  try {
    DataReader d = DataReader::Load("scenes/showcase.json");
    s.title = d.String("title");
    s.subtitle = d.String("subtitleKey");
    s.coins = d.Int("coins");
    s.playLabel = d.String("playKey");
    s.shopLabel = d.String("shopKey");
    s.playedStatus = d.String("playedKey");
    s.sliderLabel = d.String("sliderKey");
    s.sliderValue = d.Float("sliderValue");
    s.listTitle = d.String("listTitleKey");
    s.radius = d.Int("cornerRadius");
    s.backdrop = d.Bool("backdrop");
    // Clamped because it becomes the alpha of both the panel body and its rim.
    s.panelOpacity = Clamp01(d.Float("panelOpacity"));
    s.panelHeight = d.Float("panelHeight");
    DataReader c = d.Object("colors");
    s.backgroundTop = c.Color("backgroundTop");
    s.backgroundBottom = c.Color("backgroundBottom");
    s.panel = c.Color("panel");
    s.panelEdge = c.Color("panelEdge");
    // The "title" colour serves more than the title: the status line and the badges of the first
    // three ranks use it too.
    s.gold = c.Color("title");
    s.text = c.Color("text");
    s.muted = c.Color("mutedText");
    s.play = c.Color("play");
    s.playShadow = c.Color("playShadow");
    s.shop = c.Color("shop");
    s.shopShadow = c.Color("shopShadow");
    s.track = c.Color("sliderTrack");
    s.fill = c.Color("sliderFill");
    s.handle = c.Color("handle");
    s.row = c.Color("row");
    s.rowAlt = c.Color("rowAlt");
    s.badge = c.Color("badge");
    s.coin = c.Color("coin");
    for (const DataReader& item : d.Array("items")) s.items.push_back({item.String("name"), item.Int("coins")});
  } catch (const DataError& e) {
    Console::Error(std::string("Showcase overlay: ") + e.what() + "; using the built-in look");
    // Dropping the half-filled Style avoids mixing file colours with built-in ones, and also
    // clears any items already appended.
    s = Style();
  }
  if (s.items.empty())
    for (int i = 0; i < 12; ++i) s.items.push_back({"#" + std::to_string(i + 1), 10000 - 700 * i});
  return s;
}

// "12 500": thousands apart, as a scoreboard shows them.
std::string Grouped(int n) {
  // The digits are taken without the sign, so a minus is not counted when the groups are measured.
  std::string digits = std::to_string(n < 0 ? -n : n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where the digits still to come are a multiple of three: for 12500, at i
    // = 2 with three left. The i > 0 test keeps 500 from starting with one. The no-break space
    // keeps a number from being split across lines.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += "\u00A0";
    out += digits[i];
  }
  return (n < 0 ? "-" : "") + out;
}

// amin and amax are anchors as fractions of the parent. Where they coincide on an axis, size is
// the real extent; where they differ, size is added to the stretched span, so a width of -80 means
// 80 less than the parent.
RectTransform* Rect_(const std::string& name, RectTransform* parent, Vector2 amin, Vector2 amax, Vector2 pivot,
                     Vector2 pos, Vector2 size) {
  auto* rt = RectTransform::Create(name, parent);
  rt->Place(amin, amax, pivot, pos, size);
  return rt;
}

// A radius of zero or less leaves the image without a sprite, as a plain rectangle. The Image is
// returned so that callers can adjust its touch handling or fill.
Image* Panel(RectTransform* rt, Color color, int radius) {
  auto* img = rt->Object().AddComponent<Image>();
  img->SetColor(color);
  if (radius > 0) {
    img->sprite = SpriteFactory::RoundedRect(radius);
    // Slicing keeps the corners at their own size while the middle stretches, so one sprite suits
    // any rectangle.
    img->type = ImageType::Sliced;
  }
  return img;
}

Text* Label(RectTransform* rt, const std::string& s, float size, Color color, TextAnchor align, bool bold = false) {
  auto* t = rt->Object().AddComponent<Text>();
  t->SetText(s);
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetAlignment(align);
  t->SetBold(bold);
  // Text must not catch touches, or a label would take them from the button beneath it.
  t->raycastTarget = false;
  return t;
}

// A label whose text is the string table's entry for `key`, in the player's language.
Text* KeyLabel(RectTransform* rt, const std::string& key, float size, Color color, TextAnchor align, bool bold = false) {
  // Starts empty: the key goes to the LocalizeRichLabel on the same object, never into the visible
  // text.
  Text* t = Label(rt, "", size, color, align, bold);
  rt->Object().AddComponent<LocalizeRichLabel>()->Key = key;
  return t;
}

// A chunky game button: a darker base under a raised face, the label on the face.
Button* GameButton(const std::string& name, RectTransform* parent, Vector2 pos, Vector2 size, Color face, Color base,
                   const std::string& label, const Style& s) {
  // Hung from the parent's top centre by the button's own centre: y = -175 with a height of 170
  // covers 90 to 260 below the top.
  auto* root = Rect_(name, parent, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, pos, size);
  Panel(root, base, s.radius);
  auto* button = root->Object().AddComponent<Button>();
  auto* faceRt = Rect_("Face", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {0, -12});
  // The face stops 12 units above the bottom of the root, and that uncovered strip of the base
  // colour gives the button its depth.
  faceRt->Stretch(0, 12, 0, 0);
  Panel(faceRt, face, s.radius);
  // The sheen takes the upper 42% of the face, inset from its edges, in the face colour moved 16%
  // towards white.
  auto* sheen = Rect_("Sheen", faceRt, {0, 0.58f}, {1, 1}, {0.5f, 1}, {0, -8}, {-28, -8});
  // Opaque: the press look darkens child graphics and sets them fully opaque.
  Panel(sheen, Color::Lerp(face, Color(1, 1, 1, 1), 0.16f), s.radius - 10)->raycastTarget = false;
  auto* text = Rect_("Label", faceRt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  KeyLabel(text, label, 60, s.text, TextAnchor::MiddleCenter, true);
  // Has to be on the same object as the Button, because BuildShowcaseOverlay reaches it through
  // the returned Button.
  root->Object().AddComponent<CustomButton>();
  return button;
}

// Nests the list as viewport, content and rows: the viewport clips, the content stacks and grows,
// and the ScrollView moves the content within the viewport.
void BuildLeaderboard(RectTransform* panel, const Style& s) {
  auto* heading = Rect_("ListTitle", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -450}, {-80, 70});
  KeyLabel(heading, s.listTitle, 48, s.muted, TextAnchor::MiddleLeft, true);
  auto* viewport = Rect_("Leaderboard", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // The top inset of 530 clears the heading, which ends at 450 + 70 = 520.
  viewport->Stretch(40, 40, 40, 530);
  Panel(viewport, Color(0, 0, 0, 0.18f), s.radius - 8);
  viewport->Object().AddComponent<Mask>();
  // The rows stack themselves; the content grows to hold them.
  auto* content = Rect_("Content", viewport, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* column = content->Object().AddComponent<VerticalLayoutGroup>();
  column->padding = {12, 12, 12, 12};
  column->spacing = 12;
  // Twelve rows need 12 * 120 + 11 * 12 + 24 = 1596 units, far more than the viewport shows, hence
  // the scrolling.
  content->Object().AddComponent<ContentSizeFitter>();
  for (size_t i = 0; i < s.items.size(); ++i) {
    // Only the height is given here; the width is left to the column.
    auto* row = Rect_(fmt::format("Row{}", i + 1), content, {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 120});
    Panel(row, i % 2 ? s.rowAlt : s.row, 28);
    auto* badgeRt = Rect_("Badge", row, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {84, 84});
    auto* badge = badgeRt->Object().AddComponent<Image>();
    badge->sprite = SpriteFactory::Circle(84);
    badge->SetColor(i < 3 ? s.gold : s.badge);
    Label(Rect_("Rank", badgeRt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), std::to_string(i + 1), 40,
          Color::FromHex(0x13325C), TextAnchor::MiddleCenter, true);
    auto* name = Rect_("Name", row, {0, 0}, {1, 1}, {0, 0.5f}, {130, 0}, {-420, 0});
    // Best fit lets a long name shrink from 44 towards 28.
    Label(name, s.items[i].name, 44, s.text, TextAnchor::MiddleLeft)->SetBestFit(true, 28);
    // Ending 80 from the row's right edge leaves room for the icon, which takes 24 + 44 = 68, and
    // a gap of 12.
    auto* coins = Rect_("Coins", row, {1, 0}, {1, 1}, {1, 0.5f}, {-80, 0}, {260, 0});
    Label(coins, Grouped(s.items[i].coins), 42, s.coin, TextAnchor::MiddleRight, true);
    auto* coinRt = Rect_("CoinIcon", row, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {44, 44});
    auto* coin = coinRt->Object().AddComponent<Image>();
    coin->sprite = SpriteFactory::Circle(44);
    coin->SetColor(s.coin);
  }
  auto* view = viewport->Object().AddComponent<ScrollView>();
  view->content = content;
  view->horizontal = false;
}

}  // namespace

// Parents are made before their children, and a shadow or backing before what lies on it.
SceneObject* BuildShowcaseOverlay() {
  Style s = LoadStyle();
  BuildScope scope;
  // Run straight from the command line, the scene has no loader to bring the string table.
  if (!LocalizationController::instance) CreateObject("Localization")->AddComponent<LocalizationController>();
  auto* root = RectTransform::Create("ShowcaseCanvas");
  auto* canvas = root->Object().AddComponent<Canvas>();
  canvas->SetSortOrder(10);
  // Portrait phones differ mostly in height: keep the full width, let the panel take the rest.
  canvas->matchWidthOrHeight = 0;

  if (s.backdrop) {
    // The deep colour, with a lighter glow falling from the top.
    auto* bg = Rect_("Background", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Panel(bg, s.backgroundBottom, 0)->raycastTarget = false;
    // Spans the top 65% of the screen; the rest keeps the plain deep colour.
    auto* glow = Rect_("Glow", bg, {0, 0.35f}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* glowImg = glow->Object().AddComponent<Image>();
    glowImg->sprite = SpriteFactory::VerticalGradient(256);
    glowImg->SetColor(s.backgroundTop);
    glowImg->raycastTarget = false;
  } else {
    // Over the 3D scene: a shade behind the title so it reads against a bright sky.
    auto* shade = Rect_("TitleShade", root, {0, 0.7f}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* shadeImg = shade->Object().AddComponent<Image>();
    shadeImg->sprite = SpriteFactory::VerticalGradient(256);
    Color c = s.backgroundBottom;
    // Replaces whatever alpha the configured colour has, so the scene stays visible through the
    // shade.
    c.a = 0.8f;
    shadeImg->SetColor(c);
    shadeImg->raycastTarget = false;
  }

  // The title, counter and panel are children of this rectangle, while the background and shade
  // hang from the root and so still reach the screen's edges.
  auto* safe = Rect_("SafeArea", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  safe->Object().AddComponent<SafeArea>();

  // Title with a soft drop shadow.
  auto* titleShadow = Rect_("TitleShadow", safe, {0, 1}, {1, 1}, {0.5f, 1}, {6, -126}, {0, 170});
  Label(titleShadow, s.title, 150, Color(0, 0, 0, 0.35f), TextAnchor::MiddleCenter, true);
  auto* title = Rect_("Title", safe, {0, 1}, {1, 1}, {0.5f, 1}, {0, -120}, {0, 170});
  Label(title, s.title, 150, s.gold, TextAnchor::MiddleCenter, true);
  auto* subtitle = Rect_("Subtitle", safe, {0, 1}, {1, 1}, {0.5f, 1}, {0, -290}, {0, 70});
  // Over the 3D scene the muted colour would be hard to read, so the full text colour is used
  // there.
  KeyLabel(subtitle, s.subtitle, 52, s.backdrop ? s.muted : s.text, TextAnchor::MiddleCenter);

  // The coin counter in the top-right corner.
  auto* pill = Rect_("CoinCounter", safe, {1, 1}, {1, 1}, {1, 1}, {-36, -30}, {300, 84});
  // A radius of half the 84-unit height makes the ends fully round.
  Panel(pill, Color(0, 0, 0, 0.3f), 42);
  auto* coinRt = Rect_("CoinIcon", pill, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 0}, {60, 60});
  auto* coin = coinRt->Object().AddComponent<Image>();
  coin->sprite = SpriteFactory::Circle(60);
  coin->SetColor(s.coin);
  Label(Rect_("Amount", pill, {0, 0}, {1, 1}, {1, 0.5f}, {-24, 0}, {-96, 0}), Grouped(s.coins), 44, s.text,
        TextAnchor::MiddleRight, true);

  // The main panel: an edge colour under the panel colour, for a crisp rim.
  // A sheet over the lower part of the screen; its rim is drawn around it, so the translucent
  // body does not show the rim through itself.
  Color body = s.panel, rim = s.panelEdge;
  body.a = rim.a = s.panelOpacity;
  auto* edge = Rect_("PanelEdge", safe, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {960, s.panelHeight});
  // Six more than the body's radius, matching the six-unit inset below, so both outlines curve in
  // parallel.
  Panel(edge, rim, s.radius + 6)->fillCenter = false;
  auto* panel = Rect_("Panel", edge, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  panel->Stretch(6, 6, 6, 6);
  Panel(panel, body, s.radius);

  // Stays empty until the play button is pressed.
  auto* status = Rect_("Status", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-80, 56});
  Text* statusText = Label(status, "", 40, s.gold, TextAnchor::MiddleCenter, true);

  Button* play = GameButton("PlayButton", panel, {-220, -175}, {400, 170}, s.play, s.playShadow, s.playLabel, s);
  // The callback can outlive the label, so it holds a Ref and checks it on each click. The key is
  // captured by value because the Style ends with this function, and it is looked up at click
  // time, in the language then in use.
  Ref<Text> statusRef(statusText);
  std::string played = s.playedStatus;
  play->onClick += Delegate<void()>::FromCallable([statusRef, played] {
    if (Text* t = statusRef.Get()) t->SetText(LocalizationController::GetLocalizedValue(LocalizationTableName::General, played));
  });
  Button* shop = GameButton("ShopButton", panel, {220, -175}, {400, 170}, s.shop, s.shopShadow, s.shopLabel, s);
  shop->SetInteractable(false);
  // Disabled, it keeps the pressed look; a lighter cap on the darkening keeps its label legible.
  shop->GetComponent<CustomButton>()->darknessFactor = 0.8f;

  // Volume: label and value above a rounded track with a golden fill and a round handle.
  auto* volLabel = Rect_("VolumeLabel", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -290}, {-80, 60});
  KeyLabel(volLabel, s.sliderLabel, 44, s.text, TextAnchor::MiddleLeft);
  // Shares the caption's rectangle; opposite alignments keep the two texts apart.
  auto* volValue = Rect_("VolumeValue", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -290}, {-80, 60});
  Text* valueText = Label(volValue, "", 44, s.fill, TextAnchor::MiddleRight, true);
  auto* sliderRt = Rect_("VolumeSlider", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -355}, {-120, 90});
  auto* hit = sliderRt->Object().AddComponent<Image>();
  hit->SetColor(Color(0, 0, 0, 0));  // takes touches over the whole height of the slider
  auto* trackRt = Rect_("Track", sliderRt, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 30});
  Panel(trackRt, s.track, 15)->raycastTarget = false;
  auto* fillArea = Rect_("FillArea", trackRt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* fillRt = Rect_("Fill", fillArea, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Panel(fillRt, s.fill, 15)->raycastTarget = false;
  auto* handleArea = Rect_("HandleArea", trackRt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // The anchors stretch it over the track's height of 30, and the extra 34 makes it 64 high,
  // square with its width.
  auto* handleRt = Rect_("Handle", handleArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {64, 34});
  auto* handle = handleRt->Object().AddComponent<Image>();
  handle->sprite = SpriteFactory::Circle(64);
  handle->SetColor(s.handle);
  handle->preserveAspect = true;
  handle->raycastTarget = false;
  auto* slider = sliderRt->Object().AddComponent<Slider>();
  slider->fillRect = fillRt;
  slider->handleRect = handleRt;
  slider->targetGraphic = handle;
  // The range and whole-number rule are set before the value, so that the configured value is
  // taken on the 0 to 100 scale.
  slider->SetRange(0, 100);
  slider->SetWholeNumbers(true);
  Ref<Text> valueRef(valueText);
  slider->onValueChanged += Delegate<void(float)>::FromCallable([valueRef](float v) {
    if (Text* t = valueRef.Get()) t->SetText(fmt::format("{}%", static_cast<int>(v)));
  });
  slider->SetValue(s.sliderValue);
  // Fills the label without relying on SetValue to notify, and reads the value back so the text
  // shows what the slider holds: 70 gives "70%".
  valueText->SetText(fmt::format("{}%", static_cast<int>(slider->value())));

  BuildLeaderboard(panel, s);
  return &root->Object();
}

}  // namespace netkick::scenes
