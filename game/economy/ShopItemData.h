#pragma once
// One item of the look shop (assets/shop/items.json) with its three saved flags. The shop works
// on copies; the catalogue read from the file is never changed.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/economy/ShopItemTypes.h"

// What wearing the item changes; the fields its type does not touch stay empty.
struct ShopItemLook {
  std::optional<engine::Color> skin, hair, shirt, shorts, anklet;
  std::string hairStyle, shirtStyle, gender;
  float height = 0, width = 0;  // 0: unchanged
};

struct ShopItemData {
  static constexpr const char* kFile = "shop/items.json";

  bool unlocked = true;
  bool purchased = false;
  bool inUse = false;
  bool selected = false;  // on the screen only, never saved
  bool startsUnlocked = true, startsPurchased = false, startsInUse = false;
  std::string id;
  ShopItemTypes type = ShopItemTypes::shirt;
  int price = 0;
  ShopItemLook look;

  // Each flag is an int 1 or 0 under id + "/unlocked", "/purchased", "/inUse".
  void SaveData() const;
  // A missing key reads as the starts… flag; a stored value other than 1 or 0 is logged and
  // read as the starts… flag too.
  void LoadData();
  ShopItemData Copy() const { return *this; }

  // The file's items in order (an unreadable file or item is logged and left out: the shop
  // then sells what it could read). Cached after the first read.
  static const std::vector<ShopItemData>& Catalog();
  // Copies of the catalogue, each loaded from the store.
  static std::vector<ShopItemData> LoadAll();
  // For tests: read the file again on the next Catalog().
  static void ForgetCatalog();
};
