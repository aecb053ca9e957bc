#include "scenes/menu/MenuUi.h"

#include "engine/core/Component.h"  // before Engine.h, whose templates need it complete
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/framework/localization/LocalizeRichLabel.h"
#include "game/framework/text/WidgetText.h"
#include "game/framework/ui/CustomButton.h"

namespace netkick::scenes::ui {

using namespace engine;

Canvas* MakeCanvas(const std::string& name, int sortOrder) {
  RectTransform* root = RectTransform::Create(name);
  auto* canvas = root->Object().AddComponent<Canvas>();
  canvas->SetSortOrder(sortOrder);
  return canvas;
}

RectTransform* Box(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->Place(anchor, anchor, Vector2(0.5f, 0.5f), position, size);
  return rt;
}

RectTransform* Fill(const std::string& name, RectTransform* parent) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->Place(Vector2(0, 0), Vector2(1, 1), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(0, 0));
  return rt;
}

Image* Paint(RectTransform* rt, Color color, int radius) {
  auto* image = rt->Object().AddComponent<Image>();
  image->SetColor(color);
  if (radius > 0) {
    image->sprite = SpriteFactory::RoundedRect(radius);
    image->type = ImageType::Sliced;
  }
  return image;
}

void Gradient(RectTransform* rt, Color top, Color bottom) {
  Paint(rt, bottom)->raycastTarget = false;
  auto* sheen = Fill("Blend", rt)->Object().AddComponent<Image>();
  sheen->sprite = SpriteFactory::VerticalGradient(256);
  sheen->SetColor(top);
  sheen->raycastTarget = false;
}

CustomGenericText::GenericText* Label(RectTransform* rt, const std::string& text, const LabelStyle& style) {
  auto* t = rt->Object().AddComponent<Text>();
  t->SetFontSize(style.size);
  t->SetColor(style.color);
  t->SetAlignment(style.align);
  t->SetBold(style.bold);
  t->SetBestFit(true, style.size * 0.5f);
  t->raycastTarget = false;
  auto* generic = rt->Object().AddComponent<CustomGenericText::NormalText>();
  generic->SetText(text);
  return generic;
}

CustomGenericText::GenericText* LocalizedLabel(RectTransform* rt, const std::string& key, const LabelStyle& style) {
  auto* generic = Label(rt, "", style);
  rt->Object().AddComponent<LocalizeRichLabel>()->Key = key;
  return generic;
}

Button* ChunkyButton(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                     const std::string& key, const ButtonStyle& style) {
  RectTransform* root = Box(name, parent, anchor, position, size);
  Paint(root, style.base, style.radius);
  auto* button = root->Object().AddComponent<Button>();
  RectTransform* face = Fill("Face", root);
  face->Stretch(0, 14, 0, 0);
  Paint(face, style.face, style.radius);
  LocalizedLabel(Fill("Label", face), key, style.label);
  root->Object().AddComponent<CustomButton>();
  return button;
}

}  // namespace netkick::scenes::ui
