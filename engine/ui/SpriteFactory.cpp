/*
 * Draws small white textures whose shape lives only in the alpha channel, and wraps them as
 * sprites. A request looks in a static cache first; on a miss it fills the pixels, creates the
 * sprite and stores it. Callers asking for the same shape get the same Sprite object, so a change
 * to its fields reaches all of them.
 */
#include "engine/ui/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine {
namespace {

// Coverage of a pixel by a rounded rectangle (inner = false) or by its outline ring, from the
// signed distance to the rounded edge: one pixel of smooth edge.
std::shared_ptr<Texture> RoundedTexture(int radius, int thickness) {
  int r = std::max(radius, 1);
  int size = 2 * r + 2;
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
  float half = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float cx = x + 0.5f - half, cy = y + 0.5f - half;
      // half is r + 1, so the corner circles' centres lie one pixel from the middle on each axis.
      // Along the straight sides the outermost pixel centres have outside = -0.5, which gives full
      // cover.
      float qx = std::abs(cx) - (half - r), qy = std::abs(cy) - (half - r);
      float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
      float cover = Clamp01(0.5f - outside);
      // Cuts the cover off again past the inner edge: with a thickness of 2, outside = -1.5 is
      // still full and -2.5 is empty.
      if (thickness > 0) cover = std::min(cover, Clamp01(0.5f + outside + thickness));
      px[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(std::lround(cover * 255));
    }
  return std::make_shared<Texture>(size, size, std::move(px));
}

}  // namespace

std::shared_ptr<Sprite> SpriteFactory::RoundedRect(int radius) { return RoundedOutline(radius, 0); }

std::shared_ptr<Sprite> SpriteFactory::RoundedOutline(int radius, int thickness) {
  static std::map<std::pair<int, int>, std::shared_ptr<Sprite>> cache;
  auto key = std::make_pair(radius, thickness);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // Radius 8 gives an 18-pixel texture with borders of 9, so the borders meet in the middle and
  // each corner lies wholly inside them.
  float b = static_cast<float>(std::max(radius, 1) + 1);
  auto s = Sprite::Create(RoundedTexture(radius, thickness), Vector4(b, b, b, b));
  cache[key] = s;
  return s;
}

std::shared_ptr<Sprite> SpriteFactory::Circle(int diameter) {
  static std::map<int, std::shared_ptr<Sprite>> cache;
  if (auto it = cache.find(diameter); it != cache.end()) return it->second;
  int d = std::max(diameter, 2);
  std::vector<uint8_t> px(static_cast<size_t>(d) * d * 4, 255);
  float rad = d * 0.5f;
  for (int y = 0; y < d; ++y)
    for (int x = 0; x < d; ++x) {
      float dist = std::hypot(x + 0.5f - rad, y + 0.5f - rad);
      // Cover is zero at the radius and full one pixel inside it: for diameter 4 the four centre
      // pixels get 255 and the corner ones 0.
      px[(static_cast<size_t>(y) * d + x) * 4 + 3] = static_cast<uint8_t>(std::lround(Clamp01(rad - dist) * 255));
    }
  auto s = Sprite::Create(std::make_shared<Texture>(d, d, std::move(px)));
  cache[diameter] = s;
  return s;
}

std::shared_ptr<Sprite> SpriteFactory::VerticalGradient(int height) {
  static std::map<int, std::shared_ptr<Sprite>> cache;
  if (auto it = cache.find(height); it != cache.end()) return it->second;
  // The ramp divides by h - 1, so it needs at least two rows; three rows give 255, 128 and 0.
  int h = std::max(height, 2);
  std::vector<uint8_t> px(static_cast<size_t>(h) * 4, 255);
  // Row 0 is the top: opaque there, clear at the bottom.
  for (int y = 0; y < h; ++y) px[static_cast<size_t>(y) * 4 + 3] = static_cast<uint8_t>(255 - y * 255 / (h - 1));
  auto s = Sprite::Create(std::make_shared<Texture>(1, h, std::move(px)));
  cache[height] = s;
  return s;
}

}  // namespace engine
