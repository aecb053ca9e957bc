#pragma once
// The three permanent upgrades and the percentages they grant, announced to the match code.
#include <string>

enum class UpgradeType { Speed = 0, Strength = 1, Special = 2 };

inline const char* UpgradeTypeName(UpgradeType type) {
  switch (type) {
    case UpgradeType::Speed: return "Speed";
    case UpgradeType::Strength: return "Strength";
    case UpgradeType::Special: return "Special";
  }
  return "Speed";
}

struct Upgrade {
  float speedIncreasePercentage = 0;
  float strengthIncreasePercentage = 0;
  float specialGainIncreasePercentage = 0;

  static const Upgrade zero;

  // The field that an upgrade of this type raises.
  float& Percentage(UpgradeType type) {
    switch (type) {
      case UpgradeType::Speed: return speedIncreasePercentage;
      case UpgradeType::Strength: return strengthIncreasePercentage;
      case UpgradeType::Special: return specialGainIncreasePercentage;
    }
    return speedIncreasePercentage;
  }
  bool operator==(const Upgrade&) const = default;
};

inline const Upgrade Upgrade::zero{};
