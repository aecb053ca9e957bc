// A picture from a file may let go of its pixels once they are on the GPU and reads them again
// when asked; a texture made in memory, or one whose pixels were changed, keeps them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

using netkick::testing::EngineTest;

TEST_F(EngineTest, APictureFromAFileLetsGoOfItsPixelsAndReadsThemAgain) {
  auto picture = engine::Texture::LoadPng("characters/flags/beto.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(engine::Texture::LoadPng("characters/flags/beto.png"), picture);  // one per file
  const std::vector<uint8_t> before = picture->pixels();
  picture->ReleasePixelsIfReloadable();
  EXPECT_EQ(picture->bytesHeld(), 0u);  // the memory itself handed back, not only emptied
  EXPECT_EQ(picture->pixels(), before);

  auto made = std::make_shared<engine::Texture>(2, 1, std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8});
  made->ReleasePixelsIfReloadable();
  EXPECT_EQ(made->pixels(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));

  picture->mutablePixels()[3] = 7;  // changed: no longer what the file holds
  picture->ReleasePixelsIfReloadable();
  EXPECT_EQ(picture->pixels()[3], 7);
  picture->mutablePixels()[3] = before[3];  // the cached picture as the file has it again
}

namespace texture_pixels_test {

std::vector<uint8_t> FileAsDecoded(const std::string& path) {
  std::optional<engine::Bitmap> img = engine::Bitmap::LoadPng(engine::Application::assetsPath() + "/" + path);
  return img ? img->rgba : std::vector<uint8_t>{};
}

// Headless a file's picture is read for its size and decoded only when its pixels are asked for;
// with an engine that draws (or none) it is decoded at once. Either way a picture with a change
// holds the file's pixels changed once, and once again after letting go of them.
TEST_F(EngineTest, APicturesPixelsAreTheFilesWithItsChangeMadeOnceWhenEverTheyAreRead) {
  const std::string path = "characters/flags/kai.png";
  const std::vector<uint8_t> file = FileAsDecoded(path);
  ASSERT_FALSE(file.empty());
  std::vector<uint8_t> changed = file;
  changed[0] = static_cast<uint8_t>(changed[0] + 1);
  for (bool headless : {true, false}) {
    if (!headless) engine_.reset();
    auto square = engine::Texture::LoadPng(path);
    auto picture = engine::Texture::LoadPng(path, [](int, int, std::vector<uint8_t>& px) { ++px[0]; });
    ASSERT_TRUE(square && picture) << headless;
    EXPECT_NE(picture, square);
    EXPECT_EQ(picture->width() * picture->height() * 4, static_cast<int>(file.size())) << headless;
    EXPECT_EQ(picture->pixels(), changed) << headless;
    picture->ReleasePixelsIfReloadable();
    EXPECT_EQ(picture->pixels(), changed) << headless;
    EXPECT_EQ(square->pixels(), file) << headless;
  }
  EXPECT_EQ(engine::Texture::LoadPng("characters/flags/no_such_flag.png", [](int, int, std::vector<uint8_t>&) {}), nullptr);
  engine_ = std::make_unique<engine::Engine>();
}

// Headless a picture drawn in code is drawn when its pixels are first asked for, otherwise at
// once; either way once, from pixels that start all zero.
TEST_F(EngineTest, APaintedPictureIsPaintedOnceFromZeros) {
  for (bool headless : {true, false}) {
    if (!headless) engine_.reset();
    int paints = 0;
    auto picture = engine::Texture::Painted(2, 1, [&paints](std::vector<uint8_t>& px) {
      ++paints;
      for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(px[i] + i);
    });
    EXPECT_EQ(paints, headless ? 0 : 1);
    EXPECT_EQ(picture->width(), 2);
    EXPECT_EQ(picture->pixels(), (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    picture->ReleasePixelsIfReloadable();  // nothing to read it from again: kept
    EXPECT_EQ(picture->pixels()[7], 7);
    EXPECT_EQ(paints, 1);
  }
  engine_ = std::make_unique<engine::Engine>();
}

// Pictures are let go of in drawn runs only.
struct DrawnRun {
  DrawnRun() { engine::Application::SetHeadless(false); }
  ~DrawnRun() { engine::Application::SetHeadless(true); }
};
}  // namespace texture_pixels_test

TEST_F(EngineTest, APictureOnlyTheCacheHoldsLetsGoOfItsPixelsUntilLoadedAgain) {
  texture_pixels_test::DrawnRun drawn;
  engine_.reset();  // no headless engine either: pictures are decoded as they load
  std::weak_ptr<engine::Texture> dropped = engine::Texture::LoadPng("characters/flags/luana.png");
  const std::vector<uint8_t> before = dropped.lock()->pixels();
  auto held = engine::Texture::LoadPng("characters/flags/nina.png");  // any load looks over the cache
  ASSERT_TRUE(held);
  held->pixels();
  ASSERT_FALSE(dropped.expired());  // kept in the cache, to be shared again
  EXPECT_EQ(dropped.lock()->bytesHeld(), 0u);
  engine::Texture::LoadPng("characters/flags/beto.png");
  EXPECT_GT(held->bytesHeld(), 0u);  // still used: kept

  auto again = engine::Texture::LoadPng("characters/flags/luana.png");
  EXPECT_EQ(again, dropped.lock());
  EXPECT_GT(again->bytesHeld(), 0u);  // decoded as it is loaded, not when first drawn
  EXPECT_EQ(again->pixels(), before);
  engine_ = std::make_unique<engine::Engine>();
}
