#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "support/EngineFixture.h"

TEST(LogFileBootTest, HeadlessRunLeavesTheLogFileInTheDataFolder) {
  netkick::testing::TempDir dir;
  const char* argv[] = {"netkick", "--headless", "--frames", "2000", "--data-dir", dir.path().c_str()};
  netkick::app::ParseResult parsed = netkick::app::ParseCommandLine(6, argv);
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  EXPECT_EQ(netkick::app::RunGame(parsed.options, argv[0]), 0);

  std::ifstream in(dir.file("log.txt"));
  ASSERT_TRUE(in) << "no log.txt in " << dir.path();
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().rfind("Logando no arquivo: " + dir.path() + "\n", 0), 0u) << text.str();
}
