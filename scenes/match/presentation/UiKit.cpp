/*
 * Builds small pieces of UI as objects under a parent rectangle: it places the rectangle, adds
 * images, text or a button to it and returns the part a caller goes on to fill or wire. The larger
 * widgets are made from the smaller ones, so a change to how text or fills are built reaches the
 * buttons, portraits and the pop-up too. Creation order matters throughout, since later siblings
 * draw over earlier ones. Nothing is kept here between calls.
 */
#include "scenes/match/presentation/UiKit.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/economy/CannotBuyUIPopUp.h"
#include "game/framework/localization/LocalizeRichLabel.h"
#include "game/framework/text/WidgetText.h"
#include "game/framework/ui/CustomButton.h"
#include "scenes/match/presentation/PresentationArt.h"
#include "scenes/match/presentation/TextShadow.h"

using namespace engine;

namespace netkick::scenes::ui {

// Both anchors are the same point, so `size` is the real size and does not grow with the parent.
RectTransform* Box(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                   Vector2 pivot) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->Place(anchor, anchor, pivot, position, size);
  return rt;
}

// The anchors span the parent's corners first; Stretch then sets the four margins against those
// anchors.
RectTransform* Fill(const std::string& name, RectTransform* parent, float inset) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  rt->Stretch(inset, inset, inset, inset);
  return rt;
}

RectTransform* Band(const std::string& name, RectTransform* parent, float anchorY, float y, float height) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->Place({0, anchorY}, {1, anchorY}, {0.5f, 0.5f}, {0, y}, {0, height});
  return rt;
}

// With no radius the image keeps its default sprite and type. Sliced stretches the middle of the
// rounded sprite and leaves its corners undistorted at any size.
Image* Paint(RectTransform* rect, Color color, int radius) {
  auto* image = rect->Object().AddComponent<Image>();
  image->SetColor(color);
  if (radius > 0) {
    image->sprite = SpriteFactory::RoundedRect(radius);
    image->type = ImageType::Sliced;
  }
  return image;
}

Image* Disc(RectTransform* rect, Color color) {
  auto* image = rect->Object().AddComponent<Image>();
  image->SetColor(color);
  image->sprite = SpriteFactory::Circle(256);
  return image;
}

namespace {

// Best fit may shrink the text to half its size, so 48 can go down to 24 before it overflows.
// `generic` is off for shadows, which copy a label and do not carry the NormalText component
// themselves.
Text* Styled(RectTransform* rect, const TextStyle& style, bool generic = true) {
  auto* text = rect->Object().AddComponent<Text>();
  text->SetFontSize(style.size);
  text->SetColor(style.color);
  text->SetAlignment(style.align);
  text->SetBold(style.bold);
  text->SetBestFit(true, style.size * 0.5f);
  text->raycastTarget = false;
  if (generic) rect->Object().AddComponent<CustomGenericText::NormalText>();
  return text;
}

// The shadow is drawn first and copies the label, so the label stays its object's one text.
RectTransform* WithShadow(RectTransform* rect, const TextStyle& style, Text*& shadowText) {
  // Without a shadow the label goes on `rect` itself; with one it goes on a "Face" child, so use
  // the returned Text's object and do not assume it is `rect`. At size 48 the shadow shifts 2.4
  // right and 3.84 down.
  shadowText = nullptr;
  if (!style.shadow) return rect;
  RectTransform* shadow = Fill("Shadow", rect);
  shadow->SetAnchoredPosition({style.size * 0.05f, -style.size * 0.08f});
  TextStyle dark = style;
  dark.color = Color(0, 0, 0, 0.45f * style.color.a);
  shadowText = Styled(shadow, dark, false);
  return Fill("Face", rect);
}

Text* Label(RectTransform* rect, const TextStyle& style) {
  Text* shadow = nullptr;
  RectTransform* face = WithShadow(rect, style, shadow);
  Text* text = Styled(face, style);
  if (shadow) shadow->Object().AddComponent<TextShadow>()->Follow(text);
  return text;
}

}  // namespace

Text* Write(RectTransform* rect, const std::string& value, const TextStyle& style) {
  Text* text = Label(rect, style);
  text->SetText(value);
  return text;
}

// The localizer must sit beside the Text, which is on the "Face" child when the style has a
// shadow.
Text* WriteKey(RectTransform* rect, const std::string& key, const TextStyle& style) {
  Text* text = Label(rect, style);
  text->Object().AddComponent<LocalizeRichLabel>()->Key = key;
  return text;
}

Button* ChunkyButton(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                     const std::string& key, const ButtonStyle& style) {
  RectTransform* root = Box(name, parent, anchor, position, size);
  Paint(root, style.base, style.radius);
  auto* button = root->Object().AddComponent<Button>();
  RectTransform* face = Fill("Face", root);
  // The face stops 14 units short of the base, and that strip is what makes the button look
  // raised.
  face->Stretch(0, 14, 0, 0);
  Paint(face, style.face, style.radius);
  RectTransform* sheen = RectTransform::Create("Sheen", face);
  // The sheen hangs 10 below the face's top with 18 free at each side. On a face 136 high it is
  // 0.45 * 136 - 10 = 51.2 high, so its lower edge lands on the 55% line.
  sheen->Place({0, 0.55f}, {1, 1}, {0.5f, 1}, {0, -10}, {-36, -10});
  Paint(sheen, Color::Lerp(style.face, Color(1, 1, 1, 1), 0.18f), style.radius / 2)->raycastTarget = false;
  RectTransform* label = Fill("Label", face, 12);
  WriteKey(label, key, {style.textSize, Color(1, 1, 1, 1), TextAnchor::MiddleCenter, true, true});
  root->Object().AddComponent<CustomButton>();
  return button;
}

Portrait MakePortrait(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position, float diameter,
                      Color ring, Color fill) {
  Portrait p;
  p.root = Box(name, parent, anchor, position, {diameter, diameter});
  Disc(p.root, ring)->raycastTarget = false;
  // The inset is the ring's thickness: a diameter of 200 leaves 12 units of ring.
  RectTransform* inner = Fill("Inner", p.root, diameter * 0.06f);
  Disc(inner, Color::Lerp(fill, ring, 0.35f))->raycastTarget = false;
  RectTransform* initial = Fill("Initial", inner);
  p.initial = Write(initial, "", {diameter * 0.45f, Color(1, 1, 1, 0.9f), TextAnchor::MiddleCenter, true, false});
  // Created after the initial, so whatever the picture shows is drawn over the letter.
  RectTransform* picture = Fill("Picture", inner, diameter * 0.1f);
  p.picture = picture->Object().AddComponent<Image>();
  p.picture->preserveAspect = true;
  p.picture->raycastTarget = false;
  // Until a picture comes, a silhouette; the image stays white so a picture shows as it is.
  p.picture->sprite = PresentationArt::Silhouette();
  return p;
}

CannotBuyUIPopUp* CannotBuyPopUp(RectTransform* parent, const std::string& prefix, const PopUpLook& look) {
  RectTransform* holder = Fill(prefix + "PopUpHolder", parent);
  // The component sits on the holder, outside the panel it is given, so switching the panel off
  // leaves the component's own object active. The caller still has to set `screen` on the result.
  auto* popUp = holder->Object().AddComponent<CannotBuyUIPopUp>();
  RectTransform* panel = Fill("CannotBuyPopUp", holder);
  Paint(panel, Color(0, 0, 0, 0.6f));
  RectTransform* card = Box("Card", panel, {0.5f, 0.5f}, {0, 0}, {800, 480});
  Paint(card, look.edge, 50);
  Paint(Fill("Face", card, 10), look.face, 44);
  WriteKey(Box("Line", card, {0.5f, 0.5f}, {0, 80}, {720, 140}), "common_not_enough_coins",
           {58, look.text, TextAnchor::MiddleCenter, true, true});
  Button* ok = ChunkyButton("CannotBuyOk", card, {0.5f, 0}, {0, 110}, {300, 120}, "common_ok", look.ok);
  ok->onClick += Delegate<void()>::Bind<&CannotBuyUIPopUp::Close>(popUp);
  popUp->panel = &panel->Object();
  return popUp;
}

}  // namespace netkick::scenes::ui
