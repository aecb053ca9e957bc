// A picture from a file may let go of its pixels once they are on the GPU and reads them again
// when asked; a texture made in memory, or one whose pixels were changed, keeps them.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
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
// Pictures are let go of in drawn runs only.
struct DrawnRun {
  DrawnRun() { engine::Application::SetHeadless(false); }
  ~DrawnRun() { engine::Application::SetHeadless(true); }
};
}  // namespace texture_pixels_test

TEST_F(EngineTest, APictureOnlyTheCacheHoldsLetsGoOfItsPixelsUntilLoadedAgain) {
  texture_pixels_test::DrawnRun drawn;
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
}
