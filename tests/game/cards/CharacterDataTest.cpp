/*
 * Checks how a character's card slots turn into attribute values, using the shipped catalog. Each
 * equipped card adds its levels to a total, the total is the index into the attribute table, and a
 * total past the end reads the last entry. Equipping and resetting also write the slot ids to the
 * preference store, and loading the catalog reads them back, with the starter card filling slots
 * whose id cannot be used. The last test follows the same totals into a row of stars.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/data/DataReader.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/cards/AttributeUIView.h"
#include "game/cards/CardCatalog.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CardVisualsSO.h"
#include "game/cards/CharacterDataSO.h"
#include "support/EngineFixture.h"

using engine::LogType;
using engine::PreferenceStore;
using netkick::testing::EngineTest;

namespace {

class CharacterDataTest : public EngineTest {
 protected:
  // Can be called repeatedly in one test, which then acts as a restart: the new catalog replaces
  // the old one and reads the store again. The player pointer is fetched anew each time, and card
  // pointers taken from an earlier catalog must not be used afterwards.
  void Load() {
    catalog = CardCatalog::Load();
    catalog->Enable();
    player = catalog->Character("player");
    ASSERT_NE(player, nullptr);
  }
  // A card at its top level, whatever its progress was.
  CardParameters* Maxed(const std::string& id) {
    CardParameters* card = catalog->Card(id);
    // The top level is tested before any draw because a card there never gets an upgrade pending,
    // so the inner loop would not end. Below it, draws go on until the bar is full and
    // IncreaseLevel then takes one level.
    while (!card->IsLevelMaxed()) {
      while (!card->HasUpgradePending()) card->IncreaseProgression();
      card->IncreaseLevel();
    }
    return card;
  }
  std::unique_ptr<CardCatalog> catalog;
  CharacterDataSO* player = nullptr;
};

TEST_F(CharacterDataTest, StarterSlotsGiveTheStarterLevelsAndCountNoCollectedCard) {
  Load();
  const CardParameters* starter = player->DefaultCard();
  // Both slots hold the very same starter object, and an index past the last slot gives null.
  // Quantity leaves starters out, so it is 0 although both slots are filled.
  EXPECT_EQ(player->GetCard(0), starter);
  EXPECT_EQ(player->GetCard(1), starter);
  EXPECT_EQ(player->GetCard(2), nullptr);
  EXPECT_EQ(player->Quantity(), 0);
  // One card in two slots counts twice.
  EXPECT_EQ(player->GetTotalAgilityLevel(), 2 * starter->GetAgilityLevel());
  EXPECT_EQ(player->GetTotalReactionLevel(), 2 * starter->GetReactionLevel());
  EXPECT_EQ(player->GetTotalComposureLevel(), 0);
  const AttributeDataSO& table = *player->AttributeData();
  // The total level is used directly as the table index, so a total of 0 reads the first entry.
  EXPECT_FLOAT_EQ(player->GetAgilityValue(), table.AgilityValues()[player->GetTotalAgilityLevel()]);
  EXPECT_FLOAT_EQ(player->GetAccuracyValue(), table.AccuracyValues()[0]);
  EXPECT_FLOAT_EQ(player->GetComposureValue(), table.ComposureValues()[0]);
}

TEST_F(CharacterDataTest, EquippedCardsAddUpAndTheSumStopsAtTheTablesEnd) {
  Load();
  CardParameters* gold = Maxed("c36");  // accuracy 4, agility 3, range 1 at its top level
  int changes = 0;
  player->OnCardChanged += engine::Delegate<void()>::FromCallable([&] { ++changes; });
  // The same card may fill both slots. Each call announces one change, and the totals become 4 + 4
  // = 8 for accuracy and 1 + 1 = 2 for range.
  player->EquipCard(gold, 0);
  player->EquipCard(gold, 1);
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(player->IsEquipped(gold));
  EXPECT_EQ(player->Quantity(), 2);
  EXPECT_EQ(player->GetTotalAccuracyLevel(), 8);
  EXPECT_EQ(player->GetTotalRangeLevel(), 2);
  EXPECT_EQ(PreferenceStore::GetString("player_player_key"), R"({"IDs":["c36","c36"]})");

  // Against a shorter table the same cards pass its end and read its last entry.
  auto shortTable = AttributeDataSO::FromReader(engine::DataReader::FromText(
      R"({"id": "short", "accuracyValues": [1, 2, 3], "composureValues": [5], "agilityValues": [1, 2],
          "rangeValues": [1, 2, 3], "reactionValues": [40, 30]})",
      "attributes.json"));
  // The table comes from this test, while cards and pools still come from the loaded catalog. The
  // new character thus shares the card already raised to its top level.
  CharacterDataSO::Lookups lookups{[&](const std::string&) { return shortTable.get(); },
                                   [&](const std::string& id) { return catalog->Card(id); },
                                   [&](const std::string& id) { return catalog->Pool(id); }};
  auto small = CharacterDataSO::FromReader(
      engine::DataReader::FromText(R"({"playerID": "small", "attributeData": "short", "defaultCard": "starter",
                                       "cardPool": "collection", "slots": ["c36", "c36"]})",
                                   "character_data.json"),
      lookups);
  // Accuracy sums to 8, but the short table has three entries, so the level stops at index 2 and
  // reads 3. Agility sums to 6 and stops at index 1, which reads 2. Composure has a single entry,
  // so index 0 gives 5.
  EXPECT_EQ(small->GetTotalAccuracyLevel(), 2);
  EXPECT_FLOAT_EQ(small->GetAccuracyValue(), 3);
  EXPECT_FLOAT_EQ(small->GetAgilityValue(), 2);
  EXPECT_EQ(small->GetTotalComposureLevel(), 0);
  EXPECT_FLOAT_EQ(small->GetComposureValue(), 5);

  player->EquipCard(nullptr, 0);  // refused with a warning
  EXPECT_TRUE(engine::Console::HistoryContains("cannot put no card into slot 0", LogType::Warning));
  player->EquipCard(gold, 5);
  EXPECT_TRUE(engine::Console::HistoryContains("slot 5", LogType::Warning));
  // Neither refused call may touch the saved list.
  EXPECT_EQ(PreferenceStore::GetString("player_player_key"), R"({"IDs":["c36","c36"]})");
}

TEST_F(CharacterDataTest, SlotsComeBackAfterARestartAndBrokenListsFallBackToTheStarter) {
  struct Case {
    const char* saved;
    const char* slot0;
    const char* slot1;
    bool warned;
  };
  // Each slot is repaired on its own: a missing or unknown id puts the starter there, while the
  // other slot keeps its card. Ids beyond the second slot are dropped without a warning.
  const Case cases[] = {
      {R"({"IDs":["c05","c20"]})", "c05", "c20", false},
      {R"({"IDs":["c05"]})", "c05", "starter", true},
      {R"({"IDs":["no_such_card","c20"]})", "starter", "c20", true},
      {R"({"IDs":["c05","c20","c21"]})", "c05", "c20", false},
      {R"({"IDs":[]})", "starter", "starter", false},  // an empty list leaves the designer's slots
      {R"({"IDs":"c05"})", "starter", "starter", true},  // not a record at all: logged as an error
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    PreferenceStore::SetString("player_player_key", c.saved);
    engine::Console::ClearHistory();
    // The record is written and the history cleared before loading, so the messages found below
    // come from this case's record alone.
    Load();
    EXPECT_EQ(player->GetCard(0)->CardID(), c.slot0);
    EXPECT_EQ(player->GetCard(1)->CardID(), c.slot1);
    bool warned = false;
    // The comparison relies on the order of LogType, where errors rank at or above warnings. Only
    // lines naming the key count, so unrelated messages from loading do not matter.
    for (auto& [type, line] : engine::Console::History())
      if (type >= LogType::Warning) warned = warned || line.find("player_player_key") != std::string::npos;
    EXPECT_EQ(warned, c.warned);
  }
}

TEST_F(CharacterDataTest, AResetPutsTheStarterIntoTheFirstTwoSlots) {
  Load();
  // Puts a different card into slot 0 first, so the reset has something to replace.
  player->EquipCard(catalog->Card("c03"), 0);
  player->ResetValues();
  EXPECT_EQ(player->GetCard(0), player->DefaultCard());
  EXPECT_EQ(player->GetCard(1), player->DefaultCard());
  // The reset is saved too, so it still holds after a restart.
  EXPECT_EQ(PreferenceStore::GetString("player_player_key"), R"({"IDs":["starter","starter"]})");
}

TEST_F(CharacterDataTest, AStarRowLightsOneStarPerLevelAndFollowsTheSlots) {
  Load();
  auto* view = engine::CreateObject("Stars")->AddComponent<AttributeUIView>();
  // The view gets its character, colors and attribute before the first frame is stepped.
  view->_charData = player;
  view->_cardVisuals = catalog->Visuals("gold_a");
  view->_attributeType = CharacterAttribute::Agility;
  Step();
  const engine::Color on = view->_cardVisuals->ActiveStarColor(), off = view->_cardVisuals->InactiveStarColor();
  ASSERT_EQ(view->starColors().size(), 10u);
  // The starter gives agility 1 in each slot, so two of the ten stars are lit: indexes 0 and 1 are
  // on, and 2 is the first one off.
  EXPECT_EQ(view->litStars(), 2);
  EXPECT_EQ(view->starColors()[1], on);
  EXPECT_EQ(view->starColors()[2], off);
  player->EquipCard(Maxed("c33"), 0);  // agility 4 at its top level, with the starter's 1
  // No frame is stepped after the equip, so the row has to follow the slot change itself. 4 + 1
  // lights five stars, the last at index 4.
  EXPECT_EQ(view->litStars(), 5);
  EXPECT_EQ(view->starColors()[4], on);
  EXPECT_EQ(view->starColors()[5], off);
}

}  // namespace
