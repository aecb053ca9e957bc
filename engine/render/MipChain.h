#pragma once
// Mipmap levels made on the CPU. A software renderer compiles a shader program for every kind of
// texture it halves with glGenerateMipmap (two thirds of the game's start-up on llvmpipe went on
// it); a box filter here costs a few milliseconds and gives the same pixels on every driver.
#include <cstdint>
#include <vector>

namespace engine {

struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// The next level down of a `channels`-byte-per-pixel image: each side halved (rounded down, at
// least 1), each texel the mean of the 2x2 block above it (an odd last row or column folds into
// the block before it, so every source texel counts).
MipLevel HalveImage(const uint8_t* pixels, int width, int height, int channels);

// Levels from the image itself (level 0) down to 1x1.
int MipLevelCount(int width, int height);

}  // namespace engine
