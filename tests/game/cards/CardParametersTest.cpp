/*
 * Plays one card through its life: the first draw unlocks it, later draws fill the experience bar,
 * and a full bar blocks further draws until the level is bought. The cards are built from an
 * inline three-level record, so the expected numbers can be worked out by hand. InitValues runs
 * before any progress is made, because it brings back what the preference store holds under the
 * card's key. Other tests write that key first, to check restoring, repair of records that do not
 * fit, and clearing. Messages are checked through the console history.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Console.h"
#include "engine/data/DataReader.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CardVisualsSO.h"
#include "support/EngineFixture.h"

using engine::LogType;
using engine::PreferenceStore;
using netkick::testing::EngineTest;

namespace {

// Three levels: 2 experience to fill at level 1, 3 at level 2.
constexpr const char* kCard = R"({
  "id": "t01", "number": 7, "name": "Test Card", "image": "cards/c01.png", "visuals": "v",
  "levels": [
    {"xpNeeded": 2, "upgradePrice": 150, "valueInCoins": 20, "accuracy": 1},
    {"xpNeeded": 3, "upgradePrice": 350, "valueInCoins": 35, "accuracy": 1, "range": 1},
    {"valueInCoins": 60, "accuracy": 2, "range": 1, "agility": 1}
  ]})";

class CardParametersTest : public EngineTest {
 protected:
  // The lookup ignores the id it is asked for and hands out the fixture's visuals as a raw
  // pointer. The fixture keeps ownership, so the visuals outlive the cards that the test bodies
  // hold. Persistence is set before the caller can run InitValues, since it decides whether the
  // store is used.
  std::unique_ptr<CardParameters> MakeCard(bool persist = true) {
    auto r = engine::DataReader::FromText(kCard, "data/cards.json");
    auto card = CardParameters::FromReader(r, [this](const std::string&) { return visuals.get(); });
    card->SetPersistence(persist);
    return card;
  }
  std::unique_ptr<CardVisualsSO> visuals = CardVisualsSO::FromReader(engine::DataReader::FromText(
      R"({"id": "v", "tier": "bronze", "tierImage": "cards/tiers/bronze_a.png", "variantLetter": "A"})", "v.json"));
};

TEST_F(CardParametersTest, DrawsUnlockThenFillTheBarThenPayUntilTheUpgradeIsBought) {
  auto card = MakeCard();
  card->InitValues();
  int updates = 0;
  // Counts announcements, so the test can tell a draw that changed something from one that was
  // ignored.
  card->OnUpdateValues += engine::Delegate<void()>::FromCallable([&] { ++updates; });
  auto state = [&] {
    return std::to_string(card->CurrentLevel()) + " " + std::to_string(card->CurrentXp()) + "/" +
           std::to_string(card->MaxXp()) + (card->IsUnlocked() ? " unlocked" : " locked") +
           (card->HasUpgradePending() ? " pending" : "");
  };
  EXPECT_EQ(state(), "1 0/2 locked");
  // The draw that unlocks adds no experience. Level 1 therefore takes three draws in all: one to
  // unlock and two to fill its bar of 2.
  card->IncreaseProgression();
  EXPECT_EQ(state(), "1 0/2 unlocked");
  card->IncreaseProgression();
  EXPECT_EQ(state(), "1 1/2 unlocked");
  EXPECT_FLOAT_EQ(card->GetXpNormalizedValue(), 0.5f);
  card->IncreaseProgression();
  EXPECT_EQ(state(), "1 2/2 unlocked pending");
  EXPECT_EQ(updates, 3);
  // The record is compared as text, so the order and spelling of its keys are part of what is
  // checked. Changing either in the saving code fails here.
  EXPECT_EQ(PreferenceStore::GetString("card_t01_key"),
            R"({"currentLevel":1,"currentXp":2,"isUnlocked":true,"hasUpgradePending":true})");

  card->IncreaseProgression();  // pending: nothing moves, nothing is announced
  EXPECT_EQ(state(), "1 2/2 unlocked pending");
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(card->GetValueInCoins(), 20);
  EXPECT_EQ(card->GetUpgradePrice(), 150);

  card->IncreaseLevel();
  EXPECT_EQ(state(), "2 0/3 unlocked");
  card->IncreaseLevel();  // no upgrade pending: nothing happens
  EXPECT_EQ(state(), "2 0/3 unlocked");
  // The card is already unlocked, so three draws fill the bar of 3 exactly and leave an upgrade
  // pending for IncreaseLevel to take.
  for (int i = 0; i < 3; ++i) card->IncreaseProgression();
  card->IncreaseLevel();
  // The last entry has no xpNeeded, so the maximum reads 0. The normalized value must then be 1, a
  // full bar, and not the result of dividing 0 by 0.
  EXPECT_EQ(state(), "3 0/0 unlocked");
  EXPECT_TRUE(card->IsLevelMaxed());
  EXPECT_FLOAT_EQ(card->GetXpNormalizedValue(), 1.0f);
  EXPECT_EQ(card->GetValueInCoins(), 60);  // the top level's entry
  EXPECT_EQ(card->GetAccuracyLevel(), 2);
  EXPECT_EQ(card->GetAgilityLevel(), 1);
  // No level of the record names composure, and an attribute left out counts as 0.
  EXPECT_EQ(card->GetComposureLevel(), 0);
  card->IncreaseProgression();
  card->IncreaseLevel();
  EXPECT_EQ(state(), "3 0/0 unlocked");
  EXPECT_TRUE(engine::Console::HistoryContains("Saving Upgrade", LogType::Log));
}

TEST_F(CardParametersTest, ALockedCardAtItsTopLevelIsUnlockedByADraw) {
  // The record has to be in the store before InitValues. It describes a locked card at level 3,
  // where no experience can be gained, so unlocking is the only thing the draw can change.
  PreferenceStore::SetString("card_t01_key", R"({"currentLevel":3,"currentXp":0,"isUnlocked":false,"hasUpgradePending":false})");
  auto card = MakeCard();
  card->InitValues();
  card->IncreaseProgression();
  EXPECT_TRUE(card->IsUnlocked());
  EXPECT_EQ(card->CurrentLevel(), 3);
}

TEST_F(CardParametersTest, ProgressComesBackFromTheStoreAndOnlyWhenTheCardPersists) {
  {
    // The inner scope destroys the first card, so the second can get its progress only from the
    // store.
    auto first = MakeCard();
    first->InitValues();
    first->IncreaseProgression();
    first->IncreaseProgression();
  }
  auto again = MakeCard();
  again->InitValues();
  EXPECT_TRUE(again->IsUnlocked());
  EXPECT_EQ(again->CurrentXp(), 1);

  // The stored record says unlocked with 1 experience. A card that does not persist must neither
  // read it, so it starts locked, nor overwrite it when it is drawn.
  auto transient = MakeCard(false);
  transient->InitValues();
  EXPECT_FALSE(transient->IsUnlocked());
  transient->IncreaseProgression();
  EXPECT_EQ(PreferenceStore::GetString("card_t01_key"),
            R"({"currentLevel":1,"currentXp":1,"isUnlocked":true,"hasUpgradePending":false})");

  // With the store emptied, LoadData must leave a new card's starting values: level 1, no
  // experience, locked.
  PreferenceStore::DeleteAll();
  auto fresh = MakeCard();
  fresh->LoadData();
  EXPECT_EQ(fresh->CurrentLevel(), 1);
  EXPECT_EQ(fresh->CurrentXp(), 0);
  EXPECT_FALSE(fresh->IsUnlocked());
}

TEST_F(CardParametersTest, ASavedRecordThatDoesNotFitTheCardIsBroughtInsideItsTable) {
  struct Case {
    const char* record;
    const char* state;  // level xp pending
  };
  // Levels are held to 1..3 and experience to 0..the level's maximum. Level 9 becomes 3, where the
  // maximum is 0, so its 4 experience drops to 0; at level 2, 7 becomes 3. A pending flag is
  // dropped at the top level, while at level 1 it wins over the experience and fills the bar to 2.
  const Case cases[] = {
      {R"({"currentLevel":9,"currentXp":4,"isUnlocked":true,"hasUpgradePending":false})", "3 0 -"},
      {R"({"currentLevel":0,"currentXp":-3,"isUnlocked":true,"hasUpgradePending":false})", "1 0 -"},
      {R"({"currentLevel":2,"currentXp":7,"isUnlocked":true,"hasUpgradePending":false})", "2 3 -"},
      {R"({"currentLevel":3,"currentXp":0,"isUnlocked":true,"hasUpgradePending":true})", "3 0 -"},
      {R"({"currentLevel":1,"currentXp":0,"isUnlocked":true,"hasUpgradePending":true})", "1 2 pending"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // Without this, the warning from an earlier case would satisfy the check for a later one.
    engine::Console::ClearHistory();
    PreferenceStore::SetString("card_t01_key", c.record);
    auto card = MakeCard();
    card->InitValues();
    std::string state = std::to_string(card->CurrentLevel()) + " " + std::to_string(card->CurrentXp()) +
                        (card->HasUpgradePending() ? " pending" : " -");
    EXPECT_EQ(state, c.state);
    EXPECT_TRUE(engine::Console::HistoryContains("does not fit card \"Test Card\"", LogType::Warning));
    // 20 is the value at level 1, the lowest in the table.
    EXPECT_GE(card->GetValueInCoins(), 20);  // a lookup inside the table
  }
}

TEST_F(CardParametersTest, ClearingForgetsTheProgressWithoutSaving) {
  auto card = MakeCard();
  card->InitValues();
  // Three draws leave the card unlocked, with a full bar and an upgrade pending, so the clearing
  // has each of these to undo.
  for (int i = 0; i < 3; ++i) card->IncreaseProgression();
  std::string saved = PreferenceStore::GetString("card_t01_key");
  card->ClearCard();
  EXPECT_FALSE(card->IsUnlocked() || card->HasUpgradePending() || card->HasInitialized());
  EXPECT_EQ(card->CurrentLevel(), 1);
  EXPECT_EQ(card->MaxXp(), 2);
  EXPECT_EQ(PreferenceStore::GetString("card_t01_key"), saved);
  EXPECT_TRUE(engine::Console::HistoryContains("Resetting", LogType::Log));
}

TEST_F(CardParametersTest, TheShineDelayIsAFreshDrawScaledByTheNumber) {
  auto card = MakeCard();
  float a = card->delay(), b = card->delay();
  EXPECT_NE(a, b);
  // The card's number is 7, so each delay must lie between 0.7 and 2.1. The small margin allows
  // for float rounding.
  for (float d : {a, b}) {
    EXPECT_GE(d, 0.1f * 7 - 1e-5f);
    EXPECT_LE(d, 0.3f * 7 + 1e-5f);
  }
}

}  // namespace
