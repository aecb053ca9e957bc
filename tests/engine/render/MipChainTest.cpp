// Mipmap levels made on the CPU: each side halved down to 1x1, each texel the mean of the block
// above it, with an odd last row or column folded in rather than dropped.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/MipChain.h"

using engine::HalveImage;
using engine::MipLevelCount;

namespace {

struct HalveCase {
  const char* what;
  int width, height, channels;
  std::vector<uint8_t> pixels;
  int wantWidth, wantHeight;
  std::vector<uint8_t> want;
};

TEST(MipChainTest, EachTexelIsTheRoundedMeanOfItsBlock) {
  const HalveCase cases[] = {
      {"2x2 one channel", 2, 2, 1, {0, 10, 20, 31}, 1, 1, {15}},
      {"4x2 keeps columns apart", 4, 2, 1, {0, 0, 100, 100, 0, 0, 100, 100}, 2, 1, {0, 100}},
      {"3x1: the odd column folds in", 3, 1, 1, {0, 30, 90}, 1, 1, {40}},
      {"5x2: a block, then three columns folded", 5, 2, 1, {0, 4, 10, 10, 10, 8, 8, 10, 10, 40}, 2, 1, {5, 15}},
      {"1x3 stays one wide", 1, 3, 1, {30, 60, 90}, 1, 1, {60}},
      {"RGBA channels apart", 2, 1, 4, {255, 0, 10, 255, 0, 255, 20, 0}, 1, 1, {128, 128, 15, 128}},
  };
  for (const HalveCase& c : cases) {
    engine::MipLevel got = HalveImage(c.pixels.data(), c.width, c.height, c.channels);
    EXPECT_EQ(got.width, c.wantWidth) << c.what;
    EXPECT_EQ(got.height, c.wantHeight) << c.what;
    EXPECT_EQ(got.pixels, c.want) << c.what;
  }
}

TEST(MipChainTest, LevelsGoDownToOneTexel) {
  EXPECT_EQ(MipLevelCount(1, 1), 1);
  EXPECT_EQ(MipLevelCount(1024, 2048), 12);
  EXPECT_EQ(MipLevelCount(5, 3), 3);  // 5x3, 2x1, 1x1
}

}  // namespace
