/*
 * Holds a card's level table and moves the user's progress through it. A booster draw goes to
 * IncreaseProgression, which unlocks the card or adds experience until an upgrade is pending;
 * IncreaseLevel then uses up that pending upgrade. Both save the record and raise OnUpdateValues
 * after a change. The working fields are the live state, and _persistentData is their copy for the
 * store. _maxXp and _isLevelMaxed are derived from the level, so AdjustMaxXp must follow each
 * level change.
 */
#include "game/cards/CardParameters.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "engine/data/DataReader.h"
#include "game/framework/analytics/AnalyticsController.h"
#include "game/persistence/PersistenceManager.h"
#include "game/persistence/SaveKeys.h"

std::string CardParameters::SaveKey() const { return SaveKeys::Card(_cardID); }

// Card 10 gets 1 to 3 seconds and card 0 none. Each call draws again, so keep the result if the
// same delay is needed twice.
float CardParameters::delay() const { return engine::Random::Range(0.1f, 0.3f) * static_cast<float>(_cardNumber); }

// The loader guarantees at least _maxLevel entries and KeepInBounds a level inside them.
const CardParameters::LevelData& CardParameters::Current() const {
  // Levels count from 1 and entries from 0, so level 1 reads entry 0.
  size_t i = static_cast<size_t>(std::clamp(_currentLevel - 1, 0, static_cast<int>(_levelsData.size()) - 1));
  return _levelsData[i];
}

void CardParameters::AdjustMaxXp() {
  _isLevelMaxed = _currentLevel >= _maxLevel;
  // The top level has nothing left to fill, so its xpNeeded is not used.
  _maxXp = _isLevelMaxed ? 0 : GetXpNecessaryToNextLevel();
}

bool CardParameters::IsLevelMaxed() {
  _isLevelMaxed = _currentLevel >= _maxLevel;
  return _isLevelMaxed;
}

float CardParameters::GetXpNormalizedValue() {
  if (IsLevelMaxed()) return 1.0f;
  // 2 of 4 points gives 0.5; the test on _maxXp avoids a division by zero.
  return _maxXp > 0 ? static_cast<float>(_currentXp) / static_cast<float>(_maxXp) : 0.0f;
}

void CardParameters::InitValues() {
  if (_hasInitialized) return;
  // Set before loading, so later calls return and cannot replace progress made since with the
  // stored record.
  _hasInitialized = true;
  LoadData();
  // Needed for cards that do not persist: LoadData returns early for them and never reaches
  // KeepInBounds.
  AdjustMaxXp();
  OnUpdateValues.Invoke();
}

void CardParameters::LoadData() {
  if (!_canPersistData) return;
  _persistentData = PersistenceManager::LoadData(_persistentData, SaveKey());
  _currentLevel = _persistentData.currentLevel;
  _currentXp = _persistentData.currentXp;
  _isUnlocked = _persistentData.isUnlocked;
  _hasUpgradePending = _persistentData.hasUpgradePending;
  if (KeepInBounds())
    engine::Console::Warning(fmt::format(
        "CardParameters: the record under '{}' does not fit card \"{}\"; using level {}, experience {}/{}{}", SaveKey(),
        _cardName, _currentLevel, _currentXp, _maxXp, _hasUpgradePending ? ", upgrade pending" : ""));
}

// A saved level outside the table would index past it, and a pending upgrade at the top level
// would take coins for an upgrade that cannot happen.
bool CardParameters::KeepInBounds() {
  const int level = _currentLevel, xp = _currentXp;
  const bool pending = _hasUpgradePending;
  // The level is clamped first, because AdjustMaxXp derives from it the limit used for the
  // experience. With _maxLevel 3, a record of level 7, experience 5 and a pending upgrade becomes
  // level 3, experience 0, nothing pending.
  _currentLevel = std::clamp(_currentLevel, 1, _maxLevel);
  AdjustMaxXp();
  _currentXp = std::clamp(_currentXp, 0, _maxXp);
  if (_isLevelMaxed) _hasUpgradePending = false;
  // A pending upgrade implies a full bar: 2 of 4 points with an upgrade pending becomes 4 of 4.
  if (_hasUpgradePending) _currentXp = _maxXp;
  return level != _currentLevel || xp != _currentXp || pending != _hasUpgradePending;
}

// The record is refreshed only here, so persistentData() does not show changes made since the last
// save or load.
void CardParameters::SaveData() {
  if (!_canPersistData) return;
  _persistentData.currentLevel = _currentLevel;
  _persistentData.currentXp = _currentXp;
  _persistentData.isUnlocked = _isUnlocked;
  _persistentData.hasUpgradePending = _hasUpgradePending;
  engine::Console::Log("Saving Upgrade");
  PersistenceManager::SaveData(_persistentData, SaveKey());
}

void CardParameters::IncreaseProgression() {
  IsLevelMaxed();
  // A locked card passes even at its top level, so a card with _maxLevel 1 can still be unlocked.
  if ((_isLevelMaxed && _isUnlocked) || _hasUpgradePending) return;
  if (_isUnlocked) {
    _currentXp += 1;
    // With 3 points needed, the first draw unlocks the card, the next three fill the bar, and the
    // third of those sets the pending upgrade. Further draws change nothing until IncreaseLevel
    // runs.
    if (_currentXp >= _maxXp) {
      _currentXp = _maxXp;
      _hasUpgradePending = true;
    }
  } else {
    _isUnlocked = true;
    Tarnel::AnalyticsController::Send("item_unlock", {{"kind", "card"}, {"item", _cardID}});
  }
  SaveData();
  OnUpdateValues.Invoke();
}

// Takes no coins itself; payment is up to the caller. Without a pending upgrade it does nothing.
void CardParameters::IncreaseLevel() {
  IsLevelMaxed();
  if ((_isLevelMaxed && _isUnlocked) || !_hasUpgradePending) return;
  _currentXp = 0;
  _hasUpgradePending = false;
  _currentLevel += 1;
  AdjustMaxXp();
  SaveData();
  OnUpdateValues.Invoke();
}

// Resets the fields in memory only: nothing is saved and OnUpdateValues is not raised. With
// _hasInitialized cleared, the next InitValues loads the record again.
void CardParameters::ClearCard() {
  _hasUpgradePending = false;
  _isUnlocked = false;
  _isLevelMaxed = false;
  _hasInitialized = false;
  _currentLevel = 1;
  _currentXp = 0;
  engine::Console::Log("Resetting");
  AdjustMaxXp();
}

std::unique_ptr<CardParameters> CardParameters::FromReader(
    const engine::DataReader& r, const std::function<const CardVisualsSO*(const std::string&)>& visuals) {
  auto c = std::make_unique<CardParameters>();
  c->_cardID = r.String("id");
  // The id is part of the save key and is what lookups compare.
  if (c->_cardID.empty()) r.Fail("id", "must not be empty");
  c->_cardNumber = r.Int("number");
  if (c->_cardNumber < 0) r.Fail("number", "must not be negative");
  c->_cardName = r.String("name");
  c->_cardImage = r.String("image");
  std::string visualsId = r.String("visuals");
  c->_visualsData = visuals(visualsId);
  if (!c->_visualsData) r.Fail("visuals", "names no card visuals \"" + visualsId + "\"");
  c->_isDefaultCard = r.Bool("isDefaultCard", false);
  c->_canPersistData = r.Bool("persist", true);
  c->_isUpgradeFree = r.Bool("isUpgradeFree", false);
  c->_maxLevel = r.Int("maxLevel", 3);
  if (c->_maxLevel < 1) r.Fail("maxLevel", "must be at least 1");

  auto levels = r.Array("levels");
  if (static_cast<int>(levels.size()) < c->_maxLevel)
    r.Fail("levels", fmt::format("has {} entries; the card needs one per level up to maxLevel {}", levels.size(), c->_maxLevel));
  for (size_t i = 0; i < levels.size(); ++i) {
    const auto& l = levels[i];
    LevelData d;
    d.xpNeeded = l.Int("xpNeeded", 0);
    d.upgradePrice = l.Int("upgradePrice", 100);
    d.valueInCoins = l.Int("valueInCoins", 50);
    d.accuracyLevel = l.Int("accuracy", 0);
    d.agilityLevel = l.Int("agility", 0);
    d.rangeLevel = l.Int("range", 0);
    d.reactionLevel = l.Int("reaction", 0);
    // With maxLevel 3, entries 0 and 1 need at least 1 point, while entry 2 may have 0. A zero
    // below the top would leave a level with no bar to fill.
    bool belowTop = static_cast<int>(i) + 1 < c->_maxLevel;
    if (belowTop && d.xpNeeded < 1) l.Fail("xpNeeded", "must be at least 1 below the top level");
    for (auto [name, v] : {std::pair{"xpNeeded", d.xpNeeded}, {"upgradePrice", d.upgradePrice},
                           {"valueInCoins", d.valueInCoins}, {"accuracy", d.accuracyLevel},
                           {"agility", d.agilityLevel}, {"range", d.rangeLevel}, {"reaction", d.reactionLevel}})
      if (v < 0) l.Fail(name, "must not be negative");
    c->_levelsData.push_back(d);
  }
  // Replaces the default _maxXp with level 1's requirement, so the card is consistent before
  // InitValues runs.
  c->AdjustMaxXp();
  return c;
}
