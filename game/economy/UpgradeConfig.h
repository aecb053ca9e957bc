#pragma once
// One upgrade's designer data and its run-time level and price. At level L the next level
// costs L x priceIncrementPerLevel and the upgrade grants L x percentageIncrementPerLevel.
#include <memory>
#include <string>
#include <vector>

#include "game/economy/Upgrade.h"

namespace engine {
class DataReader;
}

class UpgradeConfig {
 public:
  UpgradeType upgradeType = UpgradeType::Speed;
  float percentageIncrementPerLevel = 0;
  int priceIncrementPerLevel = 0;
  int currentPrice = 0;  // run-time
  int currentLevel = 1;  // run-time

  // currentLevel = level and currentPrice = its price (held at the largest int).
  void SetLevel(int level);
  float Percentage() const { return percentageIncrementPerLevel * static_cast<float>(currentLevel); }

  // Saved level of this type ("SpeedUpgradeLevel", ...), default 1. A saved level below 1 is
  // not one the game writes: it reads as 1 with a warning.
  int LoadSavedLevel() const;
  void SaveLevel() const;
  std::string SaveKey() const;

  static std::shared_ptr<UpgradeConfig> FromReader(const engine::DataReader& reader);
  // Every upgrade of the file ({"upgrades": [...]}); one per type, in the file's order.
  static std::vector<std::shared_ptr<UpgradeConfig>> LoadAll(const std::string& relativePath = "data/upgrades.json");
};
