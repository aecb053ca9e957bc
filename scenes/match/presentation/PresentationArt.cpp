/*
 * Computes the match's pictures pixel by pixel: each method hands Paint a function from a position
 * in 0..1 to a colour, and wraps the resulting texture in a sprite. The sprites live in
 * function-level statics, so the first call builds one and later calls return the same shared
 * object. A change made to a returned sprite therefore shows wherever that sprite is used.
 * Gradient keeps one sprite for each pair of colours instead of a single one.
 */
#include "scenes/match/presentation/PresentationArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

using engine::Color;

namespace netkick::scenes {
namespace {

constexpr float kPi = 3.14159265f;

// Fills a texture from a function of the pixel centre in 0..1 (y up) giving a colour.
std::shared_ptr<engine::Texture> Paint(int w, int h, std::function<Color(float, float)> f) {
  return engine::Texture::Painted(w, h, [w, h, f = std::move(f)](std::vector<uint8_t>& px) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Row 0 is the top of the picture, so v is flipped: with h = 8 it runs from 0.9375 in row
        // 0 down to 0.0625 in row 7.
        Color c = f((x + 0.5f) / w, 1 - (y + 0.5f) / h);
        size_t i = (static_cast<size_t>(y) * w + x) * 4;
        // The clamp must come before the cast, since converting a float outside the range of
        // uint8_t is undefined. The fraction is dropped, so 0.5 becomes 127.
        px[i] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
        px[i + 1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
        px[i + 2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
        px[i + 3] = static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255);
      }
  });
}

float Smooth(float e0, float e1, float x) {
  // e0 and e1 must differ, or this divides by zero.
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

std::shared_ptr<engine::Sprite> PresentationArt::CurtainFolds() {
  static auto sprite = engine::Sprite::Create(Paint(256, 8, [](float u, float) {
    // Six whole waves fit the width, so the left and right edges match.
    float fold = 0.5f + 0.5f * std::sin(u * kPi * 2 * 6);
    float v = 0.62f + 0.38f * std::pow(fold, 0.7f);
    return Color(v, v, v, 1);
  }));
  return sprite;
}

std::shared_ptr<engine::Sprite> PresentationArt::Sunburst() {
  static auto sprite = engine::Sprite::Create(Paint(512, 512, [](float u, float v) {
    float dx = u - 0.5f, dy = v - 0.5f;
    float r = std::sqrt(dx * dx + dy * dy) * 2;
    float a = std::atan2(dy, dx);
    // The whole-number multiplier gives 14 rays and lets them join unbroken where atan2 jumps from
    // pi to -pi.
    float ray = Smooth(0.15f, 0.35f, std::cos(a * 14) * 0.5f + 0.5f);
    float fade = 1 - Smooth(0.55f, 1.0f, r);
    // r is 1 at the middle of each edge, so alpha is 0 there and in the corners. At the centre the
    // glow's 0.35 adds to a ray's 0.55, at most 0.9.
    return Color(1, 1, 1, ray * fade * 0.55f + (1 - Smooth(0, 0.45f, r)) * 0.35f);
  }));
  return sprite;
}

std::shared_ptr<engine::Sprite> PresentationArt::Gradient(Color bottom, Color top) {
  static std::map<std::tuple<float, float, float, float, float, float, float, float>, std::shared_ptr<engine::Sprite>> cache;
  auto key = std::make_tuple(bottom.r, bottom.g, bottom.b, bottom.a, top.r, top.g, top.b, top.a);
  // A new key yields an empty slot, filled below. Entries are never dropped, so a colour that
  // changes continuously would add a texture at each step.
  auto& slot = cache[key];
  if (!slot) slot = engine::Sprite::Create(Paint(4, 128, [=](float, float v) { return Color::Lerp(bottom, top, v); }));
  return slot;
}

std::shared_ptr<engine::Sprite> PresentationArt::Ball() {
  static auto sprite = engine::Sprite::Create(Paint(256, 256, [](float u, float v) {
    float dx = (u - 0.5f) * 2, dy = (v - 0.5f) * 2;
    float r = std::sqrt(dx * dx + dy * dy);
    float alpha = 1 - Smooth(0.96f, 1.0f, r);
    if (alpha <= 0) return Color(0, 0, 0, 0);
    // Three curved seams, as on a beach ball, and a light from the upper left.
    float seams = 1;
    for (float phase : {0.0f, 2.1f, 4.2f}) {
      float s = std::abs(std::sin(std::atan2(dy, dx) * 1.5f + phase) * r - 0.35f * std::cos(phase + r * 3));
      // The nearest seam wins: s below 0.02 gives the full seam colour, above 0.06 the plain
      // white.
      seams = std::min(seams, Smooth(0.02f, 0.06f, s));
    }
    float light = 0.78f + 0.22f * std::clamp(1 - std::hypot(dx + 0.35f, dy - 0.35f), 0.0f, 1.0f);
    float edge = 1 - 0.25f * Smooth(0.8f, 0.96f, r);
    Color base = Color::Lerp(Color(0.1f, 0.2f, 0.35f, 1), Color(light * edge, light * edge, light * edge * 0.97f, 1), seams);
    return Color(base.r, base.g, base.b, alpha);
  }));
  return sprite;
}

std::shared_ptr<engine::Sprite> PresentationArt::Silhouette() {
  static auto sprite = engine::Sprite::Create(Paint(256, 256, [](float u, float v) {
    float x = (u - 0.5f) * 2, y = (v - 0.5f) * 2;
    float head = std::hypot(x, (y - 0.28f) * 1.05f) - 0.36f;
    float shoulders = std::hypot(x * 0.62f, std::max(0.0f, y + 1.05f) * 1.1f) - 0.62f;
    // Distances are negative inside a shape, so min joins head and shoulders.
    float d = std::min(head, std::max(shoulders, -(y + 1.2f)));
    float a = 1 - Smooth(-0.015f, 0.015f, d);
    return Color(1, 1, 1, a);
  }));
  return sprite;
}

std::shared_ptr<engine::Sprite> PresentationArt::Ribbon() {
  static auto sprite = [] {
    auto s = engine::Sprite::Create(Paint(256, 96, [](float u, float v) {
      // A band with notched ends; the ends a shade darker, as if folded behind.
      float x = u * 256, y = v * 96;
      // The inset is 0 at mid-height and 20 at y = 8 or 88, which slants the ends.
      float notch = std::abs(y - 48) * 0.5f;
      bool inBand = y > 8 && y < 88 && x > notch && x < 256 - notch;
      if (!inBand) return Color(0, 0, 0, 0);
      bool end = x < 40 || x > 216;
      float shade = end ? 0.72f : 1.0f;
      float sheen = y > 60 ? 1.0f + 0.08f * Smooth(60, 80, y) : 1.0f;
      float edge = (y < 14 || y > 82) ? 0.82f : 1.0f;
      // The cap hides the sheen where shade and edge are both 1; it shows on the darker ends, as
      // 0.72 * 1.08 = 0.78.
      float c = std::min(1.0f, shade * sheen * edge);
      return Color(c, c, c, 1);
    }));
    // The 44-pixel borders contain the 40-pixel dark ends.
    s->border = engine::Vector4(44, 0, 44, 0);
    return s;
  }();
  return sprite;
}

}  // namespace netkick::scenes
