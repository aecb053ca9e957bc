#pragma once
// The kinds of item the shop sells for the user's look; the values are saved designer data.
#include <optional>
#include <string>

enum class ShopItemTypes { skinColor = 0, hair = 1, shirt = 2, shorts = 3, anklets = 4, head = 5, gender = 6 };

// "shirt", "head", ... as the item file names them; nothing for an unknown name.
std::optional<ShopItemTypes> ShopItemTypeFromName(const std::string& name);
const char* ShopItemTypeName(ShopItemTypes type);
