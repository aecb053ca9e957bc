/*
 * Starts the real app as a child process with a temporary data folder, then compares its exit code
 * and terminal output with the log.txt it left there. The runs cover a normal headless start, a
 * start refused over broken designer data, and the difference between quiet and verbose terminals.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/EngineFixture.h"
#include "support/Process.h"

using netkick::testing::CopyAssets;
using netkick::testing::RunProcess;
using netkick::testing::TempDir;

namespace {
std::string ReadLog(const TempDir& data) {
  // A missing file gives an empty string, so the callers' checks fail with a readable message.
  std::ifstream in(data.file("log.txt"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

TEST(LogFileBootTest, HeadlessRunLeavesTheLogFileInTheDataFolder) {
  TempDir data;
  auto r = RunProcess({NETKICK_APP_BINARY, "--headless", "--frames", "2000", "--data-dir", data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string log = ReadLog(data);
  // Searching backwards from position 0 can match only at the very start, so this line must be the
  // log's first.
  EXPECT_EQ(log.rfind("Logando no arquivo: " + data.path() + "\n", 0), 0u) << log;
}

TEST(LogFileBootTest, RefusalToStartIsInTheLogFileToo) {
  TempDir assets, data;
  CopyAssets(assets.path());
  // A lone brace is unfinished JSON; it replaces the file in the temporary assets folder.
  std::ofstream(assets.file("data/game_data.json")) << "{";
  auto r = RunProcess({NETKICK_APP_BINARY, "--headless", "--frames", "10", "--assets", assets.path(), "--data-dir", data.path()});
  EXPECT_NE(r.exitCode, 0);
  std::string log = ReadLog(data);
  EXPECT_NE(log.find("ERRO!: Designer data is broken: "), std::string::npos) << log;
  EXPECT_NE(log.find("data/game_data.json"), std::string::npos) << log;
}

// A played match writes its warnings to the log file; the player's terminal gets only the match
// lines, while --verbose still echoes every line.
TEST(LogFileBootTest, TerminalShowsOnlyProblemsUnlessVerbose) {
  TempDir data;
  auto r = RunProcess({NETKICK_APP_BINARY, "--headless", "--autoplay", "--matches", "1", "--seed", "4", "--data-dir", data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("[log]"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("match 1:"), std::string::npos) << r.output;
  // Shows that logging was on, so the quiet terminal above is not simply a run that logged
  // nothing.
  EXPECT_NE(ReadLog(data).find("Logando no arquivo: "), std::string::npos);

  TempDir verboseData;
  auto v = RunProcess({NETKICK_APP_BINARY, "--headless", "--verbose", "--frames", "10", "--data-dir", verboseData.path()});
  ASSERT_EQ(v.exitCode, 0) << v.output;
  EXPECT_NE(v.output.find("[log] Logando no arquivo: "), std::string::npos) << v.output;
}
