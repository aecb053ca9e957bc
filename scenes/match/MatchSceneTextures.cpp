/*
 * Paints the court surfaces and the stand crowds texel by texel from a repeatable hash. Grain
 * turns a cell and a seed into a brightness or a choice, a Canvas collects the texels, and Finish
 * turns them into a repeating texture. Surface keeps one texture per kind for the whole run,
 * whereas Crowd paints a new one on each call. The same arguments give the same picture every
 * time.
 */
#include "scenes/match/MatchSceneTextures.h"

#include <cmath>
#include <cstdint>
#include <map>

#include "scenes/showcase/ShowcaseTextures.h"

namespace netkick::scenes {
namespace {

// A well-mixed 32-bit hash of a cell and a seed, as a value in [0, 1].
float Grain(uint32_t x, uint32_t y, uint32_t seed) {
  // Unsigned overflow wraps, which the mixing relies on. The offset on y keeps cell (0, 0) with
  // seed 0 from starting at h = 0, a value that none of the steps below would change.
  uint32_t h = x * 0x9E3779B1u ^ (y + 0x7F4A7C15u) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // A float holds 24 bits exactly, so the result can be exactly 1; code that turns it into an
  // index must allow for that.
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(engine::Clamp01(v) * 255)); }

// A pixel buffer of four bytes per texel, row after row, separate from the engine's UI Canvas. Set
// does not check its coordinates, so callers stay within the width and height.
class Canvas {
 public:
  explicit Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 255) {}
  void Set(int x, int y, engine::Color c) {
    // In a canvas 128 wide, texel (3, 2) starts at byte (2 * 128 + 3) * 4 = 1036.
    size_t i = (static_cast<size_t>(y) * w_ + x) * 4;
    px_[i] = Channel(c.r);
    px_[i + 1] = Channel(c.g);
    px_[i + 2] = Channel(c.b);
    px_[i + 3] = 255;
  }
  std::shared_ptr<engine::Texture> Finish() {
    // Moves the pixels out, so Finish is the last call on a canvas.
    auto t = std::make_shared<engine::Texture>(w_, h_, std::move(px_));
    t->repeat = true;
    return t;
  }

 private:
  int w_, h_;
  std::vector<uint8_t> px_;
};

engine::Color Grey(float l) { return engine::Color(l, l, l, 1); }

std::shared_ptr<engine::Texture> Grass() {
  const int n = 128;
  Canvas c(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Two mowing bands across the tile, blades as short vertical streaks.
      float band = (y / (n / 2)) % 2 ? 0.9f : 1.0f;
      // Integer division gives three rows in a column the same value, which makes the streak. The
      // light band runs from 0.94 to 1.06, and Channel cuts it at 1.
      float blade = Grain(x, y / 3, 11) * 0.12f;
      c.Set(x, y, Grey(band - 0.06f + blade));
    }
  return c.Finish();
}

std::shared_ptr<engine::Texture> Hard() {
  const int n = 128;
  Canvas c(n, n);
  // The base lies between 0.90 and 0.98; about three texels in a hundred are 0.08 darker, picked
  // with a second seed so that the specks do not follow the fine grain.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) c.Set(x, y, Grey(0.9f + 0.08f * Grain(x, y, 23) - (Grain(x, y, 29) > 0.97f ? 0.08f : 0)));
  return c.Finish();
}

std::shared_ptr<engine::Texture> Clay() {
  const int n = 128;
  Canvas c(n, n);
  // The sine repeats about every 18 texels in x, and each band of eight rows shifts it by its own
  // amount of up to 6 texels, which breaks up the straight lines.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Brushed streaks along the court, grit between them.
      float streak = 0.05f * std::sin((x + 6 * Grain(0, y / 8, 31)) * 0.35f);
      c.Set(x, y, Grey(0.88f + streak + 0.07f * Grain(x, y, 37)));
    }
  return c.Finish();
}

}  // namespace

std::shared_ptr<engine::Texture> MatchSceneTextures::Surface(SurfaceTexture kind) {
  static std::map<SurfaceTexture, std::shared_ptr<engine::Texture>> cache;
  // The reference points into the map, so filling the slot also fills the cache. Courts of one
  // kind share the texture, and a change to it would show on all of them.
  auto& slot = cache[kind];
  if (!slot) {
    switch (kind) {
      case SurfaceTexture::Sand: slot = ShowcaseTextures::Sand(); break;
      case SurfaceTexture::Grass: slot = Grass(); break;
      case SurfaceTexture::Hard: slot = Hard(); break;
      case SurfaceTexture::Clay: slot = Clay(); break;
    }
  }
  return slot;
}

std::shared_ptr<engine::Texture> MatchSceneTextures::Crowd(const std::vector<engine::Color>& shirts, float density, int seed) {
  // One row of seats of 8 x 8 texels, a head over a shirt in each taken one.
  const int seat = 8, across = 32, rows = 1;
  // 32 seats of 8 texels make a strip of 256 by 8. BuildStand repeats it along the stand and
  // passes a different seed for each row.
  Canvas c(seat * across, seat * rows);
  const engine::Color standShadow(0.12f, 0.13f, 0.16f, 1);
  for (int y = 0; y < seat * rows; ++y)
    for (int x = 0; x < seat * across; ++x) c.Set(x, y, standShadow);
  for (int row = 0; row < rows; ++row)
    for (int s = 0; s < across; ++s) {
      // With a density of 0.7 about seven seats in ten are taken. The check for an empty list also
      // protects the division by shirts.size() below.
      if (Grain(s, row, seed) > density || shirts.empty()) continue;
      // With four shirts a grain of 0.6 gives index 2. A grain of exactly 1 gives 4, which the
      // modulo brings back to 0.
      engine::Color shirt = shirts[static_cast<size_t>(Grain(s, row, seed + 1) * shirts.size()) % shirts.size()];
      float skinTone = 0.45f + 0.45f * Grain(s, row, seed + 2);
      engine::Color skin(0.55f + 0.4f * skinTone, 0.38f + 0.35f * skinTone, 0.25f + 0.3f * skinTone, 1);
      int bob = static_cast<int>(Grain(s, row, seed + 3) * 2);
      // With bob 0 the head fills rows 1 to 3 and the shirt rows 4 to 7; bob 1 moves both down a
      // texel. Columns 0 and 7 stay dark and keep neighbours apart.
      for (int y = 0; y < seat; ++y)
        for (int x = 1; x < seat - 1; ++x) {
          // Rows count from the top of the texture: the head sits above the shirt.
          bool head = y >= 1 + bob && y < 4 + bob && x >= 2 && x < 6;
          bool body = y >= 4 + bob;
          if (head || body) c.Set(s * seat + x, row * seat + y, head ? skin : shirt);
        }
    }
  return c.Finish();
}

}  // namespace netkick::scenes
