#pragma once
// Dresses a character model with the shop's items: the body type sets the build, the head the
// hair and the skin tone, then shirt, shorts and anklets. The user's model ("Player") is dressed
// this way wherever it is made (court, versus screen, menu), from the items saved as worn.
#include <string>
#include <vector>

#include "game/characters/model/CharacterLook.h"
#include "game/economy/ShopItemData.h"

class CharacterRig;

class CharacterCustomizer2 {
 public:
  static constexpr const char* kUserModel = "Player";

  // The first item of each type in `items` is worn. An item the shop does not sell, or a type
  // with no item, falls back to that type's default item (logged); a hair style the rig lacks
  // keeps the base look's.
  static CharacterLook Setup(const CharacterLook& base, const std::vector<ShopItemData>& items, const CharacterRig* rig);
  // The items saved as worn, read from the store over the shop's catalogue.
  static std::vector<ShopItemData> ItemsInUse();
  // The user's portrait for the worn body and head (the two ids joined), under the assets
  // folder; tools/make_character_portraits.sh renders one per pair.
  static std::string PortraitPath(const std::vector<ShopItemData>& items);
  // The model builder's hook: the user's model gets the saved look, every other stays as it is.
  static void DressModel(const std::string& modelName, CharacterLook& look, const CharacterRig* rig);
};
