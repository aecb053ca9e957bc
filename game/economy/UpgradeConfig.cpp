/*
 * Reads the upgrade definitions, checks them, and turns a level into a price and a percentage.
 * LoadAll builds each entry through FromReader, which leaves it at level 1; a saved level takes
 * effect only when a caller passes the result of LoadSavedLevel to SetLevel. Saving is a separate
 * step too, so SetLevel alone leaves the stored level as it was.
 */
#include "game/economy/UpgradeConfig.h"

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/data/DataReader.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/SaveKeys.h"

void UpgradeConfig::SetLevel(int level) {
  currentLevel = level;
  // The product is taken in 64 bits so that it cannot overflow before the clamp. With an increment
  // of 100, level 3 costs 300, while level 30000000 would cost 3000000000 and is held at INT_MAX.
  currentPrice = static_cast<int>(std::min<long long>(static_cast<long long>(level) * priceIncrementPerLevel, INT_MAX));
}

std::string UpgradeConfig::SaveKey() const { return SaveKeys::UpgradeLevel(UpgradeTypeName(upgradeType)); }

int UpgradeConfig::LoadSavedLevel() const {
  int level = engine::PreferenceStore::GetInt(SaveKey(), 1);
  if (level >= 1) return level;
  engine::Console::Warning(fmt::format("UpgradeConfig: the saved level {} under '{}' is below 1; using 1", level, SaveKey()));
  return 1;
}

void UpgradeConfig::SaveLevel() const { engine::PreferenceStore::SetInt(SaveKey(), currentLevel); }

std::shared_ptr<UpgradeConfig> UpgradeConfig::FromReader(const engine::DataReader& r) {
  auto c = std::make_shared<UpgradeConfig>();
  c->upgradeType = r.Enum<UpgradeType>(
      "upgradeType", {{"Speed", UpgradeType::Speed}, {"Strength", UpgradeType::Strength}, {"Special", UpgradeType::Special}});
  c->percentageIncrementPerLevel = r.Float("percentageIncrementPerLevel");
  c->priceIncrementPerLevel = r.Int("priceIncrementPerLevel");
  if (c->percentageIncrementPerLevel <= 0) r.Fail("percentageIncrementPerLevel", "must be greater than 0");
  if (c->priceIncrementPerLevel <= 0) r.Fail("priceIncrementPerLevel", "must be greater than 0");
  c->SetLevel(1);
  return c;
}

std::vector<std::shared_ptr<UpgradeConfig>> UpgradeConfig::LoadAll(const std::string& relativePath) {
  auto root = engine::DataReader::Load(relativePath);
  std::vector<std::shared_ptr<UpgradeConfig>> out;
  auto entries = root.Array("upgrades");
  for (size_t i = 0; i < entries.size(); ++i) {
    out.push_back(FromReader(entries[i]));
    for (size_t j = 0; j < i; ++j)
      if (out[j]->upgradeType == out[i]->upgradeType)
        entries[i].Fail("upgradeType", std::string("a second upgrade of type ") + UpgradeTypeName(out[i]->upgradeType));
  }
  // Repeated types were refused above and the enum reader lists three names, so a count of 3 means
  // each type is present.
  if (out.size() != 3) root.Fail("upgrades", "expected one upgrade of each type (Speed, Strength, Special)");
  return out;
}
