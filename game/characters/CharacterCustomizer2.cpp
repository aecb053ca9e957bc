/*
 * Turns a list of shop items into the look a model wears. Setup copies the base look, takes the
 * first item of each worn type, resolves it against the catalogue and lays its fields over the
 * copy, so a field the item leaves unset keeps its earlier value. PortraitPath picks body and head
 * by the same rules, which keeps the portrait in step with the model. DressModel feeds Setup the
 * items saved as worn.
 */
#include "game/characters/CharacterCustomizer2.h"

#include "engine/core/Console.h"
#include "game/characters/model/CharacterRig.h"

namespace {

// Items are applied in this order, and a later one overwrites a field an earlier one set: a head
// with a hair colour wins over a body that has one too.
constexpr ShopItemTypes kWornTypes[] = {ShopItemTypes::gender, ShopItemTypes::head, ShopItemTypes::shirt,
                                        ShopItemTypes::shorts, ShopItemTypes::anklets};

// The catalogue's item of that id and type, else the type's default (the one worn before any
// save), else nothing.
const ShopItemData* Resolve(const ShopItemData* wanted, ShopItemTypes type) {
  // The result points into the catalogue, not the caller's list, so the look comes from the
  // catalogue's entry even if the caller's copy differs.
  const auto& catalog = ShopItemData::Catalog();
  if (wanted) {
    for (const ShopItemData& item : catalog)
      if (item.id == wanted->id && item.type == type) return &item;
    engine::Console::Warning("CharacterCustomizer2: no " + std::string(ShopItemTypeName(type)) + " item \"" + wanted->id +
                             "\"; wearing the default");
  }
  // Reached without a warning when no item was given; only an id that was not found is logged.
  for (const ShopItemData& item : catalog)
    if (item.type == type && item.startsInUse) return &item;
  return nullptr;
}

void Apply(const ShopItemLook& l, CharacterLook& look, const CharacterRig* rig) {
  if (l.skin) look.skin = *l.skin;
  if (l.hair) look.hair = *l.hair;
  if (!l.hairStyle.empty()) {
    // Without a rig the style cannot be checked and is taken as it is.
    if (!rig || rig->hairStyles.count(l.hairStyle))
      look.hairStyle = l.hairStyle;
    else
      engine::Console::Warning("CharacterCustomizer2: the rig has no hair style \"" + l.hairStyle + "\"");
  }
  if (!l.shirtStyle.empty()) {
    if (l.shirtStyle == "none") look.shirtStyle = ShirtStyle::None;
    else if (l.shirtStyle == "tshirt") look.shirtStyle = ShirtStyle::TShirt;
    else if (l.shirtStyle == "tank") look.shirtStyle = ShirtStyle::Tank;
    else if (l.shirtStyle == "top") look.shirtStyle = ShirtStyle::Top;
    else engine::Console::Warning("CharacterCustomizer2: no shirt style \"" + l.shirtStyle + "\"");
  }
  if (l.shirt) look.shirt = *l.shirt;
  if (l.shorts) look.shorts = *l.shorts;
  if (l.anklet) look.anklet = *l.anklet;
  if (!l.gender.empty()) look.gender = l.gender;
  if (l.height > 0) look.height = l.height;
  if (l.width > 0) look.width = l.width;
}

}  // namespace

CharacterLook CharacterCustomizer2::Setup(const CharacterLook& base, const std::vector<ShopItemData>& items,
                                          const CharacterRig* rig) {
  CharacterLook look = base;
  for (ShopItemTypes type : kWornTypes) {
    const ShopItemData* first = nullptr;
    for (const ShopItemData& item : items)
      if (item.type == type) {
        first = &item;
        break;
      }
    // A type with neither a match nor a default leaves the look untouched.
    if (const ShopItemData* worn = Resolve(first, type)) Apply(worn->look, look, rig);
  }
  return look;
}

std::vector<ShopItemData> CharacterCustomizer2::ItemsInUse() {
  std::vector<ShopItemData> used;
  for (ShopItemData& item : ShopItemData::LoadAll())
    if (item.inUse) used.push_back(item);
  return used;
}

std::string CharacterCustomizer2::PortraitPath(const std::vector<ShopItemData>& items) {
  auto worn = [&](ShopItemTypes type) -> std::string {
    const ShopItemData* first = nullptr;
    for (const ShopItemData& item : items)
      if (item.type == type) {
        first = &item;
        break;
      }
    const ShopItemData* resolved = Resolve(first, type);
    return resolved ? resolved->id : "";
  };
  // Ids "b1" and "h2" give "characters/portraits/b1h2.png"; a type that resolves to nothing adds
  // an empty string.
  return "characters/portraits/" + worn(ShopItemTypes::gender) + worn(ShopItemTypes::head) + ".png";
}

void CharacterCustomizer2::DressModel(const std::string& modelName, CharacterLook& look, const CharacterRig* rig) {
  if (modelName != kUserModel) return;
  look = Setup(look, ItemsInUse(), rig);
}
