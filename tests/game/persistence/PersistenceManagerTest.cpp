/*
 * Saves records as compact JSON text under keys of the preference store and loads them back,
 * checking the exact text as well as the values. A record lists its members in a Fields template,
 * which serves both directions. Loading takes a fallback record that comes back whole when the key
 * is absent or its text does not fit. The two cases differ in the log: an absent key is silent,
 * while a broken record leaves one error naming the key and the problem.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CharacterDataSO.h"
#include "game/persistence/PersistenceManager.h"
#include "support/EngineFixture.h"

using engine::LogType;
using engine::PreferenceStore;
using netkick::testing::EngineTest;

namespace {

using CardRecord = CardParameters::PersistentData;
using SlotsRecord = CharacterDataSO::PersistentData;

// Shapes of the other saved records (tutorials, a tournament's match list): floats, texts,
// nested objects and a list at the top.
struct TutorialRecord {
  int step = 0;
  bool isCompleted = false;
  // Self is deduced as const or non-const, so a single list of members can serve both writing and
  // reading. The strings are the names in the saved text and the order of the calls is their order
  // there; changing either breaks the exact texts expected below.
  template <class Self, class Field>
  static void Fields(Self& self, Field&& field) {
    field("step", self.step);
    field("isCompleted", self.isCompleted);
  }
  bool operator==(const TutorialRecord&) const = default;
};

struct MatchRecord {
  int matchId = 0;
  std::string tourneyId;
  bool cleared = false;
  bool unlocked = false;
  float reward = 0;
  TutorialRecord nested;
  template <class Self, class Field>
  static void Fields(Self& self, Field&& field) {
    field("matchId", self.matchId);
    field("tourneyId", self.tourneyId);
    field("cleared", self.cleared);
    field("unlocked", self.unlocked);
    field("reward", self.reward);
    // A nested record goes through its own Fields and becomes an object inside this one.
    field("nested", self.nested);
  }
  bool operator==(const MatchRecord&) const = default;
};

class PersistenceManagerTest : public EngineTest {
 protected:
  template <class T>
  void ExpectRoundTrip(const T& record, const std::string& key, const std::string& text) {
    // T{} is the fallback in the load below, so a failed load shows up as a mismatch for a record
    // that differs from its defaults. For default records and empty lists it would compare equal,
    // and there the checks of the stored text and the log carry the test.
    PersistenceManager::SaveData(record, key);
    EXPECT_EQ(PreferenceStore::GetString(key), text);
    EXPECT_TRUE(engine::Console::HistoryContains("// Data Saved! " + text, LogType::Log));
    PreferenceStore::Close();  // read back from the file, as after a restart
    EXPECT_EQ(PersistenceManager::LoadData(T{}, key), record) << text;
  }
  void TearDown() override {
    // The store is static and stays open across tests, so it is closed here to make the next test
    // open it afresh.
    PreferenceStore::Close();
    EngineTest::TearDown();
  }
};

TEST_F(PersistenceManagerTest, EveryRecordRoundTripsThroughItsExactCompactText) {
  ExpectRoundTrip(CardRecord{2, 1, true, false}, "card_c07_key",
                  R"({"currentLevel":2,"currentXp":1,"isUnlocked":true,"hasUpgradePending":false})");
  // A default card is at level 1, not 0, and every member is written even when it holds its
  // default.
  ExpectRoundTrip(CardRecord{}, "card_starter_key",
                  R"({"currentLevel":1,"currentXp":0,"isUnlocked":false,"hasUpgradePending":false})");
  ExpectRoundTrip(SlotsRecord{{"c05", "starter"}}, "player_player_key", R"({"IDs":["c05","starter"]})");
  ExpectRoundTrip(SlotsRecord{}, "player_empty_key", R"({"IDs":[]})");
  ExpectRoundTrip(TutorialRecord{3, true}, "gameplay_tutorial_key", R"({"step":3,"isCompleted":true})");
  // The floats show two rules of the number format: 0.1f is written as 0.1 and not with the extra
  // digits of its binary value, and 250 is written as 250.0, so a whole float still reads as a
  // float.
  ExpectRoundTrip(std::vector<MatchRecord>{{0, "beach", true, true, 0.1f, {}}, {1, "beach", false, true, 250, {2, false}}},
                  "0_matches",
                  R"([{"matchId":0,"tourneyId":"beach","cleared":true,"unlocked":true,"reward":0.1,)"
                  R"("nested":{"step":0,"isCompleted":false}},{"matchId":1,"tourneyId":"beach","cleared":false,)"
                  R"("unlocked":true,"reward":250.0,"nested":{"step":2,"isCompleted":false}}])");
  ExpectRoundTrip(std::vector<MatchRecord>{}, "1_matches", "[]");
}

TEST_F(PersistenceManagerTest, AnAbsentKeyGivesBackTheDefaultRecordWithoutALog) {
  const CardRecord fallback{3, 2, true, true};  // not the type's own defaults
  EXPECT_FALSE(PersistenceManager::HasKey("card_none_key"));
  EXPECT_EQ(PersistenceManager::LoadData(fallback, "card_none_key"), fallback);
  // A missing key is a normal state and not an error, unlike the broken records further down.
  EXPECT_TRUE(engine::Console::History().empty());
}

TEST_F(PersistenceManagerTest, SavingAgainKeepsOnlyTheLastText) {
  PersistenceManager::SaveData(SlotsRecord{{"a", "b"}}, "player_p_key");
  PersistenceManager::SaveData(SlotsRecord{{"c"}}, "player_p_key");
  EXPECT_EQ(PreferenceStore::GetString("player_p_key"), R"({"IDs":["c"]})");
  // The second text is shorter than the first, so nothing of the first may trail behind it, and
  // the rewrite must not add a second key.
  EXPECT_EQ(PreferenceStore::Keys().size(), 1u);
}

TEST_F(PersistenceManagerTest, ABrokenRecordIsLoggedWithItsKeyAndTheDefaultComesBack) {
  struct Case {
    const char* text;
    const char* problem;  // part of the logged reason
  };
  // Reading is strict: a text in quotes or a fraction is no integer, 1 is no boolean, and
  // 99999999999 exceeds the 2147483647 of a 32-bit int. Missing and unknown members are both
  // refused, so adding a member to the record makes texts saved earlier load as the fallback.
  const Case cardCases[] = {
      {"", "not valid JSON"},
      {R"({"currentLevel":2,"currentXp":1,"isUnl)", "not valid JSON"},
      {"not json at all", "not valid JSON"},
      {R"({"currentLevel":"2","currentXp":1,"isUnlocked":true,"hasUpgradePending":false})",
       "member 'currentLevel': expected an integer, found a string"},
      {R"({"currentLevel":2.5,"currentXp":1,"isUnlocked":true,"hasUpgradePending":false})",
       "member 'currentLevel': expected an integer, found a number"},
      {R"({"currentLevel":2,"currentXp":1,"isUnlocked":1,"hasUpgradePending":false})",
       "member 'isUnlocked': expected true or false"},
      {R"({"currentLevel":2,"currentXp":null,"isUnlocked":true,"hasUpgradePending":false})",
       "member 'currentXp': expected an integer, found null"},
      {R"({"currentLevel":99999999999,"currentXp":1,"isUnlocked":true,"hasUpgradePending":false})",
       "beyond the range of an int"},
      {R"({"currentLevel":2,"currentXp":1,"isUnlocked":true})", "missing member 'hasUpgradePending'"},
      {R"({"currentLevel":2,"currentXp":1,"isUnlocked":true,"hasUpgradePending":false,"coins":9})",
       "unexpected member 'coins'"},
      {R"([2,1,true,false])", "expected an object, found an array"},
      {R"("card")", "expected an object, found a string"},
  };
  // The objects that break at a single member also carry values such as level 2, 1 xp or unlocked
  // true. A reader that kept the members it had already read would therefore differ from this
  // fallback.
  const CardRecord fallback{1, 0, false, false};
  for (const Case& c : cardCases) {
    SCOPED_TRACE(c.text);
    // Exactly one log line is expected for each case, so the error of the case before must go
    // first.
    engine::Console::ClearHistory();
    PreferenceStore::SetString("card_c03_key", c.text);
    EXPECT_EQ(PersistenceManager::LoadData(fallback, "card_c03_key"), fallback);
    ASSERT_EQ(engine::Console::History().size(), 1u);
    const auto& [type, line] = engine::Console::History()[0];
    EXPECT_EQ(type, LogType::Error);
    EXPECT_NE(line.find("'card_c03_key'"), std::string::npos) << line;
    EXPECT_NE(line.find(c.problem), std::string::npos) << line;
  }

  // The reason gives the path down to the list element, as in IDs[0]. Member names are
  // case-sensitive: "ids" does not stand in for "IDs", and the missing member is what gets
  // reported.
  const Case slotCases[] = {
      {R"({"IDs":[1,2]})", "member 'IDs[0]': expected a string, found an integer"},
      {R"({"IDs":"c01"})", "member 'IDs': expected an array"},
      {R"({"ids":["c01"]})", "missing member 'IDs'"},
  };
  const SlotsRecord slots{{"starter", "starter"}};
  for (const Case& c : slotCases) {
    SCOPED_TRACE(c.text);
    engine::Console::ClearHistory();
    PreferenceStore::SetString("player_player_key", c.text);
    EXPECT_EQ(PersistenceManager::LoadData(slots, "player_player_key"), slots);
    EXPECT_TRUE(engine::Console::HistoryContains(c.problem, LogType::Error));
  }
}

TEST_F(PersistenceManagerTest, ANumberStoredWhereARecordBelongsReadsAsTheDefault) {
  // The key exists but holds an integer where text is expected. That counts as broken and not as
  // absent, so the default comes back together with an error.
  PreferenceStore::SetInt("card_c04_key", 12);
  EXPECT_EQ(PersistenceManager::LoadData(CardRecord{}, "card_c04_key"), CardRecord{});
  EXPECT_TRUE(engine::Console::HistoryContains("'card_c04_key'", LogType::Error));
}

}  // namespace
