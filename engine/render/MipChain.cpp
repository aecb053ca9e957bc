#include "engine/render/MipChain.h"

#include <algorithm>

namespace engine {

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
  const size_t stride = static_cast<size_t>(width) * channels;
  for (int y = 0; y < out.height; ++y) {
    // Source rows of this texel: two, or three where an odd last row folds in.
    const int y0 = std::min(2 * y, height - 1);
    const int y1 = y + 1 == out.height ? height - 1 : std::min(2 * y + 1, height - 1);
    for (int x = 0; x < out.width; ++x) {
      const int x0 = std::min(2 * x, width - 1);
      const int x1 = x + 1 == out.width ? width - 1 : std::min(2 * x + 1, width - 1);
      const int count = (y1 - y0 + 1) * (x1 - x0 + 1);
      for (int c = 0; c < channels; ++c) {
        unsigned sum = 0;
        for (int sy = y0; sy <= y1; ++sy)
          for (int sx = x0; sx <= x1; ++sx) sum += src[sy * stride + static_cast<size_t>(sx) * channels + c];
        out.pixels[(static_cast<size_t>(y) * out.width + x) * channels + c] = static_cast<uint8_t>((sum + count / 2) / count);
      }
    }
  }
  return out;
}

}  // namespace engine
