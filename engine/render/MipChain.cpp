#include "engine/render/MipChain.h"

#include <algorithm>

namespace engine {
namespace {

// The mean of the block above texel (x, y) of `out`, for the edge texels an odd side folds into.
uint8_t BlockMean(const uint8_t* src, int width, int height, int channels, const MipLevel& out, int x, int y, int c) {
  const int y0 = 2 * y, y1 = y + 1 == out.height ? height - 1 : 2 * y + 1;
  const int x0 = 2 * x, x1 = x + 1 == out.width ? width - 1 : 2 * x + 1;
  const unsigned count = static_cast<unsigned>((y1 - y0 + 1) * (x1 - x0 + 1));
  unsigned sum = 0;
  for (int sy = y0; sy <= y1; ++sy)
    for (int sx = x0; sx <= x1; ++sx) sum += src[(static_cast<size_t>(sy) * width + sx) * channels + c];
  return static_cast<uint8_t>((sum + count / 2) / count);
}

// The 2x2 blocks, `channels` known to the compiler so the loop vectorises.
template <int kChannels>
void HalveBlocks(const uint8_t* src, int width, int rows, int cols, MipLevel& out) {
  const size_t stride = static_cast<size_t>(width) * kChannels;
  for (int y = 0; y < rows; ++y) {
    const uint8_t* r0 = src + 2 * static_cast<size_t>(y) * stride;
    const uint8_t* r1 = r0 + stride;
    uint8_t* o = out.pixels.data() + static_cast<size_t>(y) * out.width * kChannels;
    for (int x = 0; x < cols; ++x, o += kChannels, r0 += 2 * kChannels, r1 += 2 * kChannels)
      for (int c = 0; c < kChannels; ++c)
        o[c] = static_cast<uint8_t>((r0[c] + r0[c + kChannels] + r1[c] + r1[c + kChannels] + 2) >> 2);
  }
}

}  // namespace

int MipLevelCount(int width, int height) {
  int levels = 1;
  for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
  return levels;
}

MipLevel HalveImage(const uint8_t* src, int width, int height, int channels) {
  MipLevel out;
  out.width = std::max(1, width / 2);
  out.height = std::max(1, height / 2);
  out.pixels.resize(static_cast<size_t>(out.width) * out.height * channels);
  // Texels over a whole 2x2 block; an odd last row or column (or a side of 1) is folded below.
  const int rows = height % 2 == 0 ? out.height : out.height - 1;
  const int cols = width % 2 == 0 ? out.width : out.width - 1;
  const bool blocks = channels == 1 || channels == 4;
  if (channels == 1)
    HalveBlocks<1>(src, width, rows, cols, out);
  else if (channels == 4)
    HalveBlocks<4>(src, width, rows, cols, out);
  for (int y = 0; y < out.height; ++y)
    for (int x = blocks && y < rows ? cols : 0; x < out.width; ++x) {
      for (int c = 0; c < channels; ++c)
        out.pixels[(static_cast<size_t>(y) * out.width + x) * channels + c] = BlockMean(src, width, height, channels, out, x, y, c);
    }
  return out;
}

}  // namespace engine
