/*
 * Puts damaged, foreign and empty files in the place of the preference store and checks what the
 * next access makes of them. Each test writes the bytes while the store is closed; the first call
 * after that, such as HasKey or Keys, opens the file and so sets off the recovery. A bad file must
 * end up under a numbered .corrupt name with its bytes unchanged and be reported as an error,
 * while the store goes on with whatever it could save. Sound bytes come from a store written
 * through the real interface and then closed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"

using engine::LogType;
using engine::PreferenceStore;
using netkick::testing::EngineTest;

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact, since the tests compare whole files with what they wrote.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// store opens it.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class PreferenceStoreCorruptionTest : public EngineTest {
 protected:
  // The store is static and would stay open on this test's file, so it is closed before the base
  // class tears down.
  void TearDown() override {
    PreferenceStore::Close();
    EngineTest::TearDown();
  }
  std::string StoreFile() const { return dataDir() + "/" + PreferenceStore::kFileName; }

  // A real store with enough keys to span several pages, closed so that it is all in the file.
  std::string SoundStoreBytes() {
    EXPECT_TRUE(PreferenceStore::Open(StoreFile()));
    // The values alone take 400 * 40 = 16000 bytes, close to four pages of 4096; keys and page
    // overhead bring the file past that.
    for (int i = 0; i < 400; ++i) PreferenceStore::SetString("key" + std::to_string(i), std::string(40, 'x'));
    PreferenceStore::Close();
    std::string bytes = ReadAll(StoreFile());
    // Removed so that the caller alone decides what lies at this path next.
    fs::remove(StoreFile());
    return bytes;
  }
};

TEST_F(PreferenceStoreCorruptionTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  const std::string sound = SoundStoreBytes();
  ASSERT_GT(sound.size(), 4u * 4096u);
  // A fixed seed gives the same damage on every run.
  std::mt19937 rng(7);
  std::string garbage(6000, '\0');
  for (char& c : garbage) c = static_cast<char>(rng());
  std::string trashedPages = sound;
  // Overwrites every third byte from the second page on. The first page, with the file header,
  // stays intact, so the damage shows only further in.
  for (size_t i = 4096 + 100; i < trashedPages.size(); i += 3) trashedPages[i] = static_cast<char>(rng());
  std::string trashedHeader = sound;
  // Exactly 16 characters, the length of the signature that opens an SQLite file, so nothing after
  // it shifts.
  trashedHeader.replace(0, 16, "Not SQLite here!");

  struct Case {
    const char* name;
    std::string bytes;
  };
  // The cuts differ in kind: 60 bytes is less than SQLite's 100-byte header, 2 * 4096 + 1000 ends
  // within the third page, and 2 * 4096 leaves only whole pages with the rest missing.
  const Case cases[] = {
      {"garbage bytes", garbage},
      {"truncated inside the header page", sound.substr(0, 60)},
      {"truncated inside a later page", sound.substr(0, 2 * 4096 + 1000)},
      {"truncated to whole pages", sound.substr(0, 2 * 4096)},
      {"damaged pages", trashedPages},
      {"damaged header", trashedHeader},
      {"text file", "current_coins=100\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from an empty directory lets each case expect the name .corrupt-1.
    fs::remove_all(dataDir());
    fs::create_directories(dataDir());
    WriteAll(StoreFile(), c.bytes);
    engine::Console::ClearHistory();

    PreferenceStore::Close();
    EXPECT_FALSE(PreferenceStore::HasKey("key1"));

    int errors = 0;
    // One bad file must give exactly one error, and that error must name the file.
    for (auto& [type, line] : engine::Console::History())
      if (type >= LogType::Error) {
        ++errors;
        EXPECT_NE(line.find("'" + StoreFile() + "'"), std::string::npos) << line;
      }
    EXPECT_EQ(errors, 1);
    const std::string kept = StoreFile() + ".corrupt-1";
    ASSERT_TRUE(fs::exists(kept));
    EXPECT_EQ(ReadAll(kept), c.bytes) << "the bad file must be kept as it was";
    // Whatever could be salvaged is what was saved.
    for (const std::string& key : PreferenceStore::Keys()) EXPECT_EQ(PreferenceStore::GetString(key), std::string(40, 'x')) << key;
    PreferenceStore::SetInt("after", 5);
    PreferenceStore::Close();
    // The store was just closed, so this value is read back from the file and not from memory.
    EXPECT_EQ(PreferenceStore::GetInt("after"), 5);
    EXPECT_EQ(PreferenceStore::CheckIntegrity(), "ok");
  }
}

TEST_F(PreferenceStoreCorruptionTest, ADatabaseOfSomethingElseIsNotTakenForTheStore) {
  // A sound SQLite file whose "preferences" table has other columns: renaming one in the
  // stored schema text (same length) makes such a file without the library's header here.
  std::string bytes = SoundStoreBytes();
  auto at = bytes.find("type INTEGER NOT NULL");
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, 4, "kind");
  WriteAll(StoreFile(), bytes);
  engine::Console::ClearHistory();
  // The rows themselves are intact, but a table with other columns must not be read as
  // preferences.
  EXPECT_FALSE(PreferenceStore::HasKey("key1"));
  EXPECT_TRUE(engine::Console::HistoryContains("is not a readable preference store", LogType::Error));
  EXPECT_EQ(ReadAll(StoreFile() + ".corrupt-1"), bytes);
}

TEST_F(PreferenceStoreCorruptionTest, AnotherBadFileLaterGetsTheNextFreeName) {
  fs::create_directories(dataDir());
  WriteAll(StoreFile(), "first bad file");
  EXPECT_FALSE(PreferenceStore::HasKey("x"));
  // Closing makes the next HasKey open the path again and find the second file.
  PreferenceStore::Close();
  WriteAll(StoreFile(), "second bad file");
  EXPECT_FALSE(PreferenceStore::HasKey("x"));
  EXPECT_EQ(ReadAll(StoreFile() + ".corrupt-1"), "first bad file");
  EXPECT_EQ(ReadAll(StoreFile() + ".corrupt-2"), "second bad file");
}

TEST_F(PreferenceStoreCorruptionTest, ADamagedStoreIsSalvagedRowByRow) {
  std::string bytes = SoundStoreBytes();
  const size_t pages = bytes.size() / 4096;
  ASSERT_GT(pages, 6u);
  // One leaf page in the middle of the table destroyed: the rows on the others come back.
  std::mt19937 rng(11);
  // Replaces one whole page with noise and touches no other byte.
  for (size_t i = (pages / 2) * 4096; i < (pages / 2 + 1) * 4096; ++i) bytes[i] = static_cast<char>(rng());
  WriteAll(StoreFile(), bytes);
  engine::Console::ClearHistory();
  std::vector<std::string> keys = PreferenceStore::Keys();
  EXPECT_GT(keys.size(), 300u) << "most of the 400 rows sit on sound pages";
  EXPECT_LT(keys.size(), 400u);
  for (const std::string& key : keys) EXPECT_EQ(PreferenceStore::GetString(key), std::string(40, 'x')) << key;
  // The count in the message must agree with the keys that can really be listed.
  EXPECT_TRUE(engine::Console::HistoryContains(fmt::format("with the {} values that could still be read", keys.size()),
                                               LogType::Error));
  EXPECT_EQ(ReadAll(StoreFile() + ".corrupt-1"), bytes) << "the damaged file is kept as it was";
  PreferenceStore::Close();
  EXPECT_EQ(PreferenceStore::Keys().size(), keys.size()) << "the salvaged rows are saved";
}

TEST_F(PreferenceStoreCorruptionTest, AnEmptyFileLeftByAnEarlyKillIsAFreshStore) {
  fs::create_directories(dataDir());
  WriteAll(StoreFile(), "");
  engine::Console::ClearHistory();
  PreferenceStore::SetInt("coins", 10);
  PreferenceStore::Close();
  EXPECT_EQ(PreferenceStore::GetInt("coins"), 10);
  // The comparison relies on LogType being ordered by severity: an empty file may not cause even a
  // warning.
  for (auto& [type, line] : engine::Console::History()) EXPECT_LT(type, LogType::Warning) << line;
  EXPECT_FALSE(fs::exists(StoreFile() + ".corrupt-1"));
}

TEST_F(PreferenceStoreCorruptionTest, ASQLiteFileOfSomethingElseIsSetAsideUntouched) {
  // Another program's database, made through the store's own connection, then its table renamed.
  ASSERT_TRUE(PreferenceStore::Open(StoreFile()));
  PreferenceStore::SetInt("x", 1);
  PreferenceStore::Close();
  std::string bytes = ReadAll(StoreFile());
  auto at = bytes.find("CREATE TABLE preferences");
  ASSERT_NE(at, std::string::npos);
  // "CREATE TABLE " is 13 characters, so the name starts there, and both names have 11, which
  // keeps the offsets within the page valid.
  bytes.replace(at + 13, 11, "highscores_");  // same length: a table named otherwise
  auto name = bytes.find("preferences");
  // SQLite's schema also holds the table name in columns of its own, so each occurrence has to
  // change with the statement. The loop ends because the new name does not contain the old one.
  while (name != std::string::npos) {
    bytes.replace(name, 11, "highscores_");
    name = bytes.find("preferences");
  }
  WriteAll(StoreFile(), bytes);
  engine::Console::ClearHistory();
  EXPECT_FALSE(PreferenceStore::HasKey("x"));
  EXPECT_TRUE(engine::Console::HistoryContains("a database of something else, with tables highscores_", LogType::Error));
  EXPECT_EQ(ReadAll(StoreFile() + ".corrupt-1"), bytes) << "the other program's file is left as it was";
}

}  // namespace
