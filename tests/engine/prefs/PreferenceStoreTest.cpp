/*
 * Exercises the static PreferenceStore through its public calls: round trips, defaults, type
 * mismatches, erasing, and the choice of file. Most tests never call Open, because the first
 * access opens the store in the current data folder. Close therefore serves as a restart: the next
 * read has to come from the file. The console history is the second thing observed, since a
 * mismatch or a failed open must leave a line there and an absent key must not.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"

using engine::LogType;
using engine::PreferenceStore;
using netkick::testing::EngineTest;
using netkick::testing::TempDir;

namespace {

// The store is static and outlives each test, so it is closed here; otherwise an open or pinned
// file would carry over into the next test.
class PreferenceStoreTest : public EngineTest {
 protected:
  void TearDown() override {
    PreferenceStore::Close();
    EngineTest::TearDown();
  }
};

TEST_F(PreferenceStoreTest, ValuesOfEveryTypeSurviveReopening) {
  // Keys and texts that would break a query built by hand.
  const std::string oddKey = "it's \"odd\"; DROP TABLE preferences; --";
  // Appending '\0' as a char keeps it in the string. The text must come back at its full length,
  // not cut at the NUL.
  const std::string text = std::string("Olá, café ") + '\0' + " after a NUL";
  PreferenceStore::SetInt("coins", 2147483647);
  PreferenceStore::SetInt("negative", -5);
  PreferenceStore::SetFloat("volume", 0.1f);
  PreferenceStore::SetString(oddKey, text);
  PreferenceStore::SetString("empty", "");
  PreferenceStore::SetInt("replaced", 1);
  // A key holds one value, so writing a text over an int replaces the type as well.
  PreferenceStore::SetString("replaced", "now a text");

  PreferenceStore::Close();  // as after a restart

  EXPECT_EQ(PreferenceStore::GetInt("coins"), 2147483647);
  EXPECT_EQ(PreferenceStore::GetInt("negative"), -5);
  // Compared exactly: a float must return bit for bit, with no rounding on the way through the
  // file.
  EXPECT_EQ(PreferenceStore::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PreferenceStore::GetString(oddKey), text);
  EXPECT_TRUE(PreferenceStore::HasKey("empty"));
  // An empty text is a stored value, not a missing one, so the default must not appear.
  EXPECT_EQ(PreferenceStore::GetString("empty", "default"), "");
  EXPECT_EQ(PreferenceStore::GetString("replaced"), "now a text");
  EXPECT_EQ(PreferenceStore::Path(), dataDir() + "/" + PreferenceStore::kFileName);
  EXPECT_EQ(PreferenceStore::CheckIntegrity(), "ok");
}

TEST_F(PreferenceStoreTest, AbsentKeysReadAsTheCallersDefaultWithoutALog) {
  EXPECT_FALSE(PreferenceStore::HasKey("nothing"));
  EXPECT_EQ(PreferenceStore::GetInt("nothing", 42), 42);
  EXPECT_EQ(PreferenceStore::GetFloat("nothing", 1.5f), 1.5f);
  EXPECT_EQ(PreferenceStore::GetString("nothing", "fallback"), "fallback");
  PreferenceStore::SetInt("Case", 1);
  EXPECT_FALSE(PreferenceStore::HasKey("case"));  // keys are case-sensitive
  // Covers the absent reads as well as the write: none of them may log.
  EXPECT_TRUE(engine::Console::History().empty());
}

TEST_F(PreferenceStoreTest, AValueOfAnotherTypeReadsAsTheDefaultWithAWarningNamingTheKey) {
  PreferenceStore::SetString("text_key", "12");
  PreferenceStore::SetInt("int_key", 12);
  PreferenceStore::SetFloat("float_key", 12.0f);
  struct Case {
    const char* key;
    const char* read;
    const char* found;
  };
  // Each stored type is read as both of the others. Nothing is converted: the text "12" does not
  // become the int 12, nor does the int 12 widen to 12.0.
  for (const Case& c : {Case{"text_key", "int", "a text"}, Case{"text_key", "float", "a text"},
                        Case{"int_key", "float", "an int"}, Case{"int_key", "text", "an int"},
                        Case{"float_key", "int", "a float"}, Case{"float_key", "text", "a float"}}) {
    SCOPED_TRACE(std::string(c.key) + " read as " + c.read);
    // Cleared for each case, so that the single line expected below belongs to this read.
    engine::Console::ClearHistory();
    std::string r = c.read;
    if (r == "int") { EXPECT_EQ(PreferenceStore::GetInt(c.key, -1), -1); }
    if (r == "float") { EXPECT_EQ(PreferenceStore::GetFloat(c.key, -1.0f), -1.0f); }
    if (r == "text") { EXPECT_EQ(PreferenceStore::GetString(c.key, "def"), "def"); }
    // Must be an ASSERT, because the lines after it index the first entry.
    ASSERT_EQ(engine::Console::History().size(), 1u);
    EXPECT_EQ(engine::Console::History()[0].first, LogType::Warning);
    const std::string& line = engine::Console::History()[0].second;
    EXPECT_NE(line.find(std::string("'") + c.key + "'"), std::string::npos) << line;
    EXPECT_NE(line.find(c.found), std::string::npos) << line;
  }
  EXPECT_TRUE(PreferenceStore::HasKey("text_key"));  // the value itself is left alone
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAllErase) {
  PreferenceStore::SetInt("a", 1);
  PreferenceStore::SetInt("b", 2);
  PreferenceStore::SetString("c", "3");
  PreferenceStore::DeleteKey("a");
  // Deleting an absent key does nothing; "b" and "c" are still there afterwards.
  PreferenceStore::DeleteKey("never there");
  EXPECT_FALSE(PreferenceStore::HasKey("a"));
  EXPECT_EQ(PreferenceStore::Keys(), (std::vector<std::string>{"b", "c"}));
  PreferenceStore::DeleteAll();
  PreferenceStore::Save();
  PreferenceStore::Close();
  // Read after Close, so the emptiness comes from the file and not from memory.
  EXPECT_TRUE(PreferenceStore::Keys().empty());
  EXPECT_EQ(PreferenceStore::GetInt("b", -1), -1);
}

TEST_F(PreferenceStoreTest, FollowsTheDataFolderUnlessPinnedToAFile) {
  TempDir other;
  PreferenceStore::SetInt("where", 1);
  // No Close is needed: the next access notices the new folder and uses the store there. Each
  // folder keeps its own "where", 1 in dataDir() and 2 in the other.
  engine::Application::SetPersistentDataPath(other.path());
  EXPECT_FALSE(PreferenceStore::HasKey("where"));
  PreferenceStore::SetInt("where", 2);
  engine::Application::SetPersistentDataPath(dataDir());
  EXPECT_EQ(PreferenceStore::GetInt("where"), 1);

  TempDir pinned;
  // The "nested" folder does not exist yet, so Open has to create it. From here the store is
  // pinned and ignores changes of the data folder.
  ASSERT_TRUE(PreferenceStore::Open(pinned.file("nested/own.db")));
  engine::Application::SetPersistentDataPath(other.path());
  EXPECT_EQ(PreferenceStore::Path(), pinned.file("nested/own.db"));
  EXPECT_FALSE(PreferenceStore::HasKey("where"));
  // Close also drops the pin. The store goes back to the data folder, by now the other one, where
  // the value is 2.
  PreferenceStore::Close();
  EXPECT_EQ(PreferenceStore::GetInt("where"), 2);
}

TEST_F(PreferenceStoreTest, AFolderThatCannotHoldTheFileKeepsValuesInMemoryForTheRun) {
  TempDir dir;
  // A plain file where the folder should be: nothing can be created beneath it.
  std::FILE* f = std::fopen(dir.file("blocker").c_str(), "w");
  std::fclose(f);
  // Open reports the failure but leaves a working store behind, held in memory, so the calls below
  // succeed without a file.
  EXPECT_FALSE(PreferenceStore::Open(dir.file("blocker/prefs.db")));
  EXPECT_TRUE(engine::Console::HistoryContains("cannot open '" + dir.file("blocker/prefs.db") + "'", LogType::Error));
  PreferenceStore::SetInt("kept", 3);
  EXPECT_EQ(PreferenceStore::GetInt("kept"), 3);
  EXPECT_EQ(PreferenceStore::Path(), ":memory:");
}

}  // namespace
