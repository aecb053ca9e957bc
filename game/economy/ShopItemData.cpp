/*
 * Reads the shop's items from a data file and keeps their unlocked, purchased and in-use flags in
 * the preference store. Catalog parses the file once and caches the result; LoadAll copies it and
 * lays the saved flags over each copy. A bad item is logged and dropped without losing the rest.
 */
#include "game/economy/ShopItemData.h"

#include <fmt/format.h>

#include <set>

#include "engine/core/Console.h"
#include "engine/data/DataReader.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

using Prefs = engine::PreferenceStore;

struct TypeName {
  ShopItemTypes type;
  const char* name;
};
// Serves both directions of the name lookup. A type missing here could not be read from the file
// and would be named "?".
constexpr TypeName kTypeNames[] = {{ShopItemTypes::skinColor, "skinColor"}, {ShopItemTypes::hair, "hair"},
                                   {ShopItemTypes::shirt, "shirt"},         {ShopItemTypes::shorts, "shorts"},
                                   {ShopItemTypes::anklets, "anklets"},     {ShopItemTypes::head, "head"},
                                   {ShopItemTypes::gender, "gender"}};

// The fallback is also the default for a missing key, so that case passes without an error; a
// stored 7 is logged and gives the fallback.
bool LoadFlag(const std::string& key, bool fallback) {
  int v = Prefs::GetInt(key, fallback ? 1 : 0);
  if (v != 0 && v != 1) {
    engine::Console::Error(fmt::format("Shop: saved flag '{}' holds {}, not 1 or 0; reading it as {}", key, v, fallback ? 1 : 0));
    return fallback;
  }
  return v == 1;
}

ShopItemData ReadItem(const engine::DataReader& r) {
  ShopItemData item;
  item.id = r.String("id");
  if (item.id.empty()) r.Fail("id", "must not be empty");
  std::optional<ShopItemTypes> type = ShopItemTypeFromName(r.String("type"));
  // Fail must not return, as the next line dereferences the type unchecked. Its DataError is
  // caught in Catalog, which drops this item.
  if (!type) r.Fail("type", "names no item type: \"" + r.String("type") + "\"");
  item.type = *type;
  item.price = r.Int("price");
  if (item.price < 0) r.Fail("price", "must not be negative");
  item.startsUnlocked = r.Bool("startsUnlocked", true);
  item.startsPurchased = r.Bool("startsPurchased", false);
  item.startsInUse = r.Bool("startsInUse", false);
  item.unlocked = item.startsUnlocked;
  item.purchased = item.startsPurchased;
  item.inUse = item.startsInUse;
  engine::DataReader l = r.Object("look");
  auto colour = [&](const char* key, std::optional<engine::Color>& out) {
    // A missing key leaves the optional empty, which stays distinct from any real colour.
    if (l.Has(key)) out = l.Color(key);
  };
  colour("skin", item.look.skin);
  colour("hair", item.look.hair);
  colour("shirt", item.look.shirt);
  colour("shorts", item.look.shorts);
  colour("anklet", item.look.anklet);
  item.look.hairStyle = l.String("hairStyle", "");
  item.look.shirtStyle = l.String("shirtStyle", "");
  item.look.gender = l.String("gender", "");
  item.look.height = l.Float("height", 0);
  item.look.width = l.Float("width", 0);
  return item;
}

// The optional tells a file not yet read from one that gave no items.
std::optional<std::vector<ShopItemData>>& Cache() {
  static std::optional<std::vector<ShopItemData>> cache;
  return cache;
}

}  // namespace

std::optional<ShopItemTypes> ShopItemTypeFromName(const std::string& name) {
  for (const TypeName& t : kTypeNames)
    if (name == t.name) return t.type;
  return std::nullopt;
}

const char* ShopItemTypeName(ShopItemTypes type) {
  for (const TypeName& t : kTypeNames)
    if (t.type == type) return t.name;
  return "?";
}

void ShopItemData::SaveData() const {
  Prefs::SetInt(id + "/unlocked", unlocked ? 1 : 0);
  Prefs::SetInt(id + "/purchased", purchased ? 1 : 0);
  Prefs::SetInt(id + "/inUse", inUse ? 1 : 0);
}

void ShopItemData::LoadData() {
  unlocked = LoadFlag(id + "/unlocked", startsUnlocked);
  purchased = LoadFlag(id + "/purchased", startsPurchased);
  inUse = LoadFlag(id + "/inUse", startsInUse);
}

const std::vector<ShopItemData>& ShopItemData::Catalog() {
  auto& cache = Cache();
  if (cache) return *cache;
  // Set before reading, so a failed load is remembered as an empty list and not retried on the
  // next call.
  cache.emplace();
  try {
    engine::DataReader file = engine::DataReader::Load(kFile);
    std::set<std::string> ids;
    for (const engine::DataReader& e : file.Array("items")) {
      try {
        ShopItemData item = ReadItem(e);
        // The id also forms the keys of the saved flags, so two items sharing one would overwrite
        // each other's state; the first in the file is kept.
        if (!ids.insert(item.id).second) e.Fail("id", "is used twice: \"" + item.id + "\"");
        cache->push_back(std::move(item));
      } catch (const engine::DataError& err) {
        engine::Console::Error(std::string("Shop: item left out: ") + err.what());
      }
    }
  } catch (const engine::DataError& err) {
    engine::Console::Error(std::string("Shop: no items for sale: ") + err.what());
  }
  return *cache;
}

std::vector<ShopItemData> ShopItemData::LoadAll() {
  std::vector<ShopItemData> copies;
  for (const ShopItemData& asset : Catalog()) {
    copies.push_back(asset.Copy());
    copies.back().LoadData();
  }
  return copies;
}

// Destroys the cached vector, so references obtained from Catalog must not be used afterwards.
void ShopItemData::ForgetCatalog() { Cache().reset(); }
