/*
 * Reads a look over the struct's defaults and checks its style names against the rig, so that the
 * model builder can later fetch those part sets with at().
 */
#include "game/characters/model/CharacterLook.h"

#include "engine/data/DataReader.h"
#include "game/characters/model/CharacterRig.h"

CharacterLook CharacterLook::FromReader(const engine::DataReader& r, const CharacterRig& rig) {
  CharacterLook l;
  l.skin = r.Color("skin");
  l.hair = r.Color("hair", l.hair);
  l.hairStyle = r.String("hairStyle", l.hairStyle);
  if (!rig.hairStyles.count(l.hairStyle)) r.Fail("hairStyle", "names no hair style of the rig: \"" + l.hairStyle + "\"");
  if (r.Has("shirtStyle"))
    l.shirtStyle = r.Enum<ShirtStyle>(
        "shirtStyle", {{"none", ShirtStyle::None}, {"tshirt", ShirtStyle::TShirt}, {"tank", ShirtStyle::Tank}, {"top", ShirtStyle::Top}});
  l.shirt = r.Color("shirt", l.shirt);
  l.shorts = r.Color("shorts", l.shorts);
  // Stays empty when absent; the builder then has no anklet material and skips the parts that ask
  // for it.
  if (r.Has("anklet")) l.anklet = r.Color("anklet");
  l.accessory = r.String("accessory", l.accessory);
  if (!rig.accessories.count(l.accessory)) r.Fail("accessory", "names no accessory of the rig: \"" + l.accessory + "\"");
  l.accent = r.Color("accent", l.accent);
  // Has to match the strings rig parts carry in their own gender field, which the builder compares
  // with it.
  l.gender = r.Enum<std::string>("gender", {{"male", "male"}, {"female", "female"}});
  l.height = r.Float("height", 1.0f);
  l.width = r.Float("width", 1.0f);
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(l.height >= 0.8f && l.height <= 1.25f)) r.Fail("height", "must be a scale from 0.8 to 1.25");
  if (!(l.width >= 0.8f && l.width <= 1.25f)) r.Fail("width", "must be a scale from 0.8 to 1.25");
  return l;
}
