/*
 * Runs the built game as a child process and judges it only by its exit code and its printed
 * output. The broken-data tests share one path: copy the assets into a temporary folder, overwrite
 * one file, start the game on that folder, then look for the file's name and the complaint in the
 * output. Folders are made anew for each run, so no case sees another's damage or saved data.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/EngineFixture.h"
#include "support/Process.h"

using netkick::testing::CopyAssets;
using netkick::testing::RunProcess;
using netkick::testing::TempDir;

TEST(Startup, HeadlessRunOfSixHundredFramesExitsCleanly) {
  TempDir data;
  auto r = RunProcess({NETKICK_APP_BINARY, "--headless", "--frames", "600", "--data-dir", data.path(), "--seed", "1"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(Startup, BrokenDesignerDataStopsStartWithFileFieldAndExpectation) {
  struct Case {
    const char* text;
    const char* expect;
  } cases[] = {
      {R"({"maxBallGravity":-20,"gravity":"down","currentGravity":-9.8,"courtXSize":7.5,"courtZSize":16,"sensibilityX":1,"sensibilityY":1})",
       "field 'gravity': expected a number, found a string"},
      {R"({"maxBallGravity":-20,"gravity":-9.8,"currentGravity":-9.8,"courtZSize":16,"sensibilityX":1,"sensibilityY":1})",
       "field 'courtXSize': is missing"},
      {R"({"maxBallGravity":-20,)", "not valid JSON"},
  };
  for (const Case& c : cases) {
    TempDir assets, data;
    CopyAssets(assets.path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the child process reads the file. Opening it truncates the copied file, leaving just the
    // case's text.
    std::ofstream(assets.file("data/game_data.json")) << c.text;
    auto r = RunProcess({NETKICK_APP_BINARY, "--headless", "--frames", "10", "--assets", assets.path(), "--data-dir", data.path()});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("data/game_data.json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.expect), std::string::npos) << r.output;
  }
}

TEST(Startup, BadCommandLineIsRefusedWithUsage) {
  auto r = RunProcess({NETKICK_APP_BINARY, "--frames", "many"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("--frames expects a whole number"), std::string::npos) << r.output;
  auto v = RunProcess({NETKICK_APP_BINARY, "--version"});
  EXPECT_EQ(v.exitCode, 0);
  // The trailing space means more text must follow the name, but the version itself is not pinned.
  EXPECT_NE(v.output.find("netkick "), std::string::npos);
}

// The files the scenes read when they build are checked before the first scene, as the game's
// data files are: a broken one stops the start, naming the file and the field.
TEST(Startup, BrokenSceneOrAnimationDataStopsStartWithExitCodeThree) {
  // 1e400 is well-formed JSON but beyond a double's range of about 1.8e308, so that case fails on
  // the value, not on syntax.
  struct Case {
    const char* file;
    const char* text;
    const char* expect;
  } cases[] = {
      {"scenes/court.json", R"({"ball": 1e400})", "number overflow"},
      {"scenes/courts.json", R"([])", "scenes/courts.json"},
      {"scenes/menu.json", R"({"title": )", "not valid JSON"},
      {"animation/versus.json", R"({"states": "many"})", "animation/versus.json"},
  };
  for (const Case& c : cases) {
    TempDir assets, data;
    CopyAssets(assets.path());
    std::ofstream(assets.file(c.file)) << c.text;
    auto r = RunProcess({NETKICK_APP_BINARY, "--headless", "--frames", "10", "--assets", assets.path(), "--data-dir", data.path()});
    EXPECT_EQ(r.exitCode, 3) << c.file << ": " << r.output;
    EXPECT_NE(r.output.find(c.file), std::string::npos) << r.output;
    // Where expect repeats the file name, this adds nothing to the check above, so the wording of
    // those messages stays free.
    EXPECT_NE(r.output.find(c.expect), std::string::npos) << r.output;
  }
}
