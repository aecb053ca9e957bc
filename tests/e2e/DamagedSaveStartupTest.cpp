// A damaged save must never keep the game from starting: whatever a saved record holds, the
// game logs the key and goes on with the default record.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

using engine::PreferenceStore;
using netkick::testing::RunProcess;
using netkick::testing::TempDir;

namespace {

std::string ManyEntries(int n) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + R"({"matchId":0,"tourneyId":0,"cleared":false,"unlocked":true})";
  return s + "]";
}

TEST(DamagedSaveStartup, TheGameStartsWhateverASavedRecordHolds) {
  struct Case {
    const char* key;
    std::string text;
    const char* logged;
  } cases[] = {
      {"0_matches", std::string(100000, '[') + std::string(100000, ']'), "nested more than 32 levels"},
      {"0_matches", ManyEntries(20000), "more than the 262144 allowed"},
      {"0_matches", R"([{"matchId":1e400,"tourneyId":0,"cleared":true,"unlocked":true}])", "number overflow"},
      {"card_c01_key", R"({"currentLevel":1e400})", "number overflow"},
  };
  for (const Case& c : cases) {
    TempDir data;
    ASSERT_TRUE(PreferenceStore::Open(data.file(PreferenceStore::kFileName)));
    PreferenceStore::SetString(c.key, c.text);
    PreferenceStore::Close();
    auto r = RunProcess({NETKICK_APP_BINARY, "--headless", "--frames", "120", "--data-dir", data.path(), "--seed", "1"});
    EXPECT_EQ(r.exitCode, 0) << c.key << ": " << r.output.substr(0, 2000);
    EXPECT_NE(r.output.find(c.logged), std::string::npos) << c.key << ": " << r.output.substr(0, 2000);
    EXPECT_LT(r.output.size(), 20000u) << "the damaged text is not logged whole";
  }
}

}  // namespace

namespace {

// Play must lead to a match whatever impossible position was saved.
TEST(DamagedSaveStartup, AnImpossibleCareerPositionFallsBackAndTheCareerPlays) {
  TempDir data;
  ASSERT_TRUE(PreferenceStore::Open(data.file(PreferenceStore::kFileName)));
  PreferenceStore::SetInt("tournamentId", 99);
  PreferenceStore::SetInt("matchId", 99);
  PreferenceStore::SetInt("lastUnlockedMatch", 123456);
  PreferenceStore::Close();
  auto r = RunProcess({NETKICK_APP_BINARY, "--headless", "--autoplay", "--matches", "1", "--seed", "1", "--data-dir", data.path()});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // A warning stays out of the player's terminal; the log file names the damaged key.
  std::ifstream logFile(data.file("log.txt"));
  std::stringstream log;
  log << logFile.rdbuf();
  EXPECT_NE(log.str().find("Saved career: 'lastUnlockedMatch' was 123456"), std::string::npos) << log.str().substr(0, 2000);
  EXPECT_EQ(r.output.find("no match to play next"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("match 1: "), std::string::npos) << r.output;
}

}  // namespace
