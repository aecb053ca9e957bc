/*
 * Paints a 64 by 64 white dot on first use and shares that one texture with every caller.
 */
#include "engine/render/Textures.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

std::shared_ptr<Texture> Textures::SoftDot() {
  static std::shared_ptr<Texture> dot = [] {
    const int n = 64;
    std::vector<uint8_t> px(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        float a = Clamp01(1 - d);
        // Smoothstep flattens the fade at centre and rim: a = 0.5 stores 128, and corners beyond
        // the circle store 0.
        px[(y * n + x) * 4 + 3] = static_cast<uint8_t>(std::lround(255 * a * a * (3 - 2 * a)));
      }
    return std::make_shared<Texture>(n, n, std::move(px));
  }();
  return dot;
}

}  // namespace engine
