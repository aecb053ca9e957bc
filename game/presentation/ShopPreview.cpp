/*
 * Dresses a flat figure made of separate images. Each preview change from the shop runs Wear,
 * which turns the base look and the items into one look, then switches and tints every part from
 * it. Awake subscribes and also dresses the figure at once, so it is right before the first
 * change; OnDestroy removes the same handler.
 */
#include "game/presentation/ShopPreview.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterCustomizer2.h"
#include "game/economy/ShopController.h"

namespace {
using Handler = engine::Delegate<void(std::vector<ShopItemData>)>;

void Show(engine::Image* part, bool on, engine::Color colour) {
  if (!part) return;
  part->Object().SetActive(on);
  part->SetColor(colour);
}
}  // namespace

void ShopPreview::Awake() {
  if (shop) shop->onPreviewChange += Handler::Bind<&ShopPreview::Wear>(this);
  Wear(CharacterCustomizer2::ItemsInUse());
}

void ShopPreview::OnDestroy() {
  if (shop) shop->onPreviewChange -= Handler::Bind<&ShopPreview::Wear>(this);
}

void ShopPreview::Wear(std::vector<ShopItemData> items) {
  // Starts from base rather than the last result, so earlier previews do not pile up.
  shown = CharacterCustomizer2::Setup(base, items, nullptr);
  const CharacterLook& l = shown;
  const bool shirt = l.shirtStyle != ShirtStyle::None;
  const bool sleeves = l.shirtStyle == ShirtStyle::TShirt;
  const bool bald = l.hairStyle == "bald";
  const bool longHair = l.hairStyle == "long" || l.hairStyle == "ponytail" || l.hairStyle == "afro";
  Show(parts.hair, !bald, l.hair);
  // Long hair is added to the hair part, not swapped for it: "ponytail" shows both, "bald"
  // neither.
  Show(parts.longHair, longHair, l.hair);
  Show(parts.head, true, l.skin);
  Show(parts.neck, true, l.skin);
  Show(parts.torso, true, shirt ? l.shirt : l.skin);
  Show(parts.armLeft, true, l.skin);
  Show(parts.armRight, true, l.skin);
  Show(parts.sleeveLeft, sleeves, l.shirt);
  Show(parts.sleeveRight, sleeves, l.shirt);
  Show(parts.shorts, true, l.shorts);
  Show(parts.legLeft, true, l.skin);
  Show(parts.legRight, true, l.skin);
  // Without an anklet the part is hidden, and skin is only a filler colour.
  Show(parts.ankletLeft, l.anklet.has_value(), l.anklet.value_or(l.skin));
  Show(parts.ankletRight, l.anklet.has_value(), l.anklet.value_or(l.skin));
  if (figure) figure->Object().transform().SetLocalScale(engine::Vector3(l.width, l.height, 1));
}
