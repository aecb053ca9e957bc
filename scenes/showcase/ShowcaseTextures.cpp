/*
 * Paints the scene's textures on the CPU, one RGBA pixel at a time, turning each computed channel
 * into a byte with the same helper. The sand and the net are painted on the first call and kept in
 * function statics, so later callers share one object. The ball and the stripes depend on their
 * arguments and are built anew at each call. Sand takes its noise and grain from hashed
 * coordinates and fixed seeds, so it comes out the same in each run.
 */
#include "scenes/showcase/ShowcaseTextures.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace netkick::scenes {
namespace {

using engine::Clamp01;

float Hash(int x, int y, int seed) {
  // Unsigned arithmetic lets the products wrap without undefined behaviour. The low 24 bits, which
  // a float holds exactly, are scaled to 0 to 1 inclusive.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / 16777215.0f;
}

// Smooth value noise that wraps every `period` cells, so the texture tiles.
float Noise(float x, float y, int period, int seed) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  // The second modulo handles negative cells: with period 8, cell -1 becomes 7 and cell 8 becomes
  // 0.
  auto at = [&](int i, int j) { return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
  // Smoothstep weights have zero slope at both ends, so no crease shows at cell borders.
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

std::shared_ptr<engine::Texture> Make(int w, int h, std::vector<uint8_t> px, bool repeat) {
  auto t = std::make_shared<engine::Texture>(w, h, std::move(px));
  t->repeat = repeat;
  return t;
}

std::shared_ptr<engine::Texture> Repeating(std::shared_ptr<engine::Texture> t) {
  t->repeat = true;
  return t;
}

// Clamping comes first because a value such as 1.02 would otherwise leave the byte's range.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); }

}  // namespace

std::shared_ptr<engine::Texture> ShowcaseTextures::Sand() {
  constexpr int n = 256;
  static std::shared_ptr<engine::Texture> tex = Repeating(engine::Texture::Painted(n, n, [](std::vector<uint8_t>& px) {
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float u = static_cast<float>(x) / n, v = static_cast<float>(y) / n;
        // Each period equals its frequency, so u = 1 meets the same cells as u = 0. The weights
        // add up to 1, keeping ripples within 0 to 1.
        float ripples = Noise(u * 8, v * 8, 8, 1) * 0.6f + Noise(u * 16, v * 16, 16, 2) * 0.4f;
        float grain = Hash(x, y, 3);
        float dark = Hash(x, y, 4) > 0.985f ? 0.12f : 0.0f;  // scattered darker grains
        float l = 0.84f + 0.1f * ripples + 0.06f * grain - dark;
        float warm = 0.01f * (grain - 0.5f);
        size_t i = (static_cast<size_t>(y) * n + x) * 4;
        px[i] = Byte(l + warm);
        px[i + 1] = Byte(l);
        px[i + 2] = Byte(l - warm * 2);
        px[i + 3] = 255;
      }
  }));
  return tex;
}

std::shared_ptr<engine::Texture> ShowcaseTextures::Net() {
  static std::shared_ptr<engine::Texture> tex = [] {
    const int n = 32;
    // Starts as opaque white; the loop changes alpha alone.
    std::vector<uint8_t> px(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Cords along both axes, a little thicker at the knots.
        auto cord = [](int c) { int d = std::abs((c + n / 2) % n - n / 2); return d <= 1 ? 1.0f : d == 2 ? 0.45f : 0.0f; };
        // The distance is measured through the tile edge: c = 31 gives -1, so a cord is centred on
        // 0 and continues into the neighbouring tile.
        float a = std::max(cord(x), cord(y));
        px[(static_cast<size_t>(y) * n + x) * 4 + 3] = Byte(a);
      }
    return Make(n, n, std::move(px), true);
  }();
  return tex;
}

std::shared_ptr<engine::Texture> ShowcaseTextures::Ball(engine::Color primary, engine::Color secondary) {
  constexpr int w = 256, h = 128;
  return Repeating(engine::Texture::Painted(w, h, [primary, secondary](std::vector<uint8_t>& px) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float lon = static_cast<float>(x) / w * 2 * engine::kPi, lat = (static_cast<float>(y) / h - 0.5f) * engine::kPi;
        // Three pairs of panels whose edges twist with latitude, like a stitched beach ball.
        float band = std::fmod(lon / (2 * engine::kPi) * 3 + std::sin(lat) * 0.35f + 3.0f, 1.0f);
        // Distance to the nearest panel edge, at 0, 0.5 or 1: band 0.49 gives 0.01 and is seam,
        // while 0.3 gives 0.2 and is primary.
        float seam = std::min(std::abs(band - 0.5f), std::min(band, 1 - band));
        engine::Color c = seam < 0.02f ? engine::Color(0.97f, 0.97f, 0.95f) : (band < 0.5f ? primary : secondary);
        size_t i = (static_cast<size_t>(y) * w + x) * 4;
        px[i] = Byte(c.r);
        px[i + 1] = Byte(c.g);
        px[i + 2] = Byte(c.b);
        px[i + 3] = 255;
      }
  }));
}

std::shared_ptr<engine::Texture> ShowcaseTextures::Stripes(engine::Color a, engine::Color b, int count) {
  const int w = 64, h = 2;
  std::vector<uint8_t> px(w * h * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Integer division numbers the band: with count 4, x = 15 is band 0 and x = 16 is band 1. An
      // odd count puts colour a at both ends, so repeats join there without alternating.
      const engine::Color& c = (x * count / w) % 2 == 0 ? a : b;
      size_t i = (static_cast<size_t>(y) * w + x) * 4;
      px[i] = Byte(c.r);
      px[i + 1] = Byte(c.g);
      px[i + 2] = Byte(c.b);
    }
  auto t = Make(w, h, std::move(px), true);
  t->linearFilter = true;
  return t;
}

}  // namespace netkick::scenes
