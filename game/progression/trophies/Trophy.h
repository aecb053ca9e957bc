#pragma once
// One trophy: the prize of a tournament's title match, with its two pictures and how many
// times the user has won it (saved under "tournaments/" + id).
#include <memory>
#include <string>

namespace engine {
class DataReader;
struct Sprite;
}  // namespace engine

class Trophy {
 public:
  int id = 0;
  std::string nameKey;  // string-table key of the trophy's name
  std::string unlockedSpritePath, lockedSpritePath;
  std::shared_ptr<engine::Sprite> unlockedSprite, lockedSprite;  // null when a picture is missing
  int quantityWon = 0;

  std::string SaveKey() const;
  void LoadQuantity();
  void SaveQuantity() const;

  // Fields "id", "name", "unlockedSprite", "lockedSprite"; throws engine::DataError naming the
  // field. The pictures are loaded here; a missing one is logged and left null.
  static std::shared_ptr<Trophy> FromReader(const engine::DataReader& reader);
};
