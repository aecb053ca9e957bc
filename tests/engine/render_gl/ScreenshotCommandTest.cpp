#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Bitmap.h"
#include "engine/core/Component.h"  // before the fixture's Engine.h, whose templates need it complete
#include "support/EngineFixture.h"

namespace {

// The game binary sits in the build tree's app folder, beside the tests' folder.
std::string Netkick() { return (std::filesystem::path(NETKICK_TEST_BIN_DIR).parent_path() / "app" / "netkick").string(); }

int RunGame(const std::string& args) {
  std::string cmd = "SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=dummy " + Netkick() + " " + args + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScreenshotCommandTest, WritesTheLastFrameAndExits) {
  netkick::testing::TempDir dir;
  std::string shot = dir.file("out/showcase.png");
  ASSERT_EQ(RunGame("--scene Showcase --screenshot " + shot + " --frames 3 --window 90x160 --seed 3 --data-dir " + dir.path()), 0);
  std::optional<engine::Bitmap> img = engine::Bitmap::LoadPng(shot);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 90);
  EXPECT_EQ(img->height, 160);
  // Headless there is nothing to capture: a usage error, and no file.
  std::string none = dir.file("none.png");
  EXPECT_EQ(RunGame("--headless --scene Showcase --screenshot " + none + " --data-dir " + dir.path()), 2);
  EXPECT_FALSE(std::filesystem::exists(none));
}

}  // namespace
