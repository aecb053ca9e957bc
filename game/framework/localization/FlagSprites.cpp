/*
 * Paints flag sprites from layered shapes described in a data file and keeps one per locale code.
 * ForLocale looks in the cache, then has Paint turn the flag's layers into point tests with
 * colours, sample them for each pixel and wrap the result in a texture. Shapes work in coordinates
 * from 0 to 1, so the same description fits any permitted size.
 */
#include "game/framework/localization/FlagSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Math.h"
#include "engine/data/DataReader.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace {

using Shape = std::function<bool(float x, float y)>;  // x, y from 0 to 1 across the flag, y down

// Distance from (x, y) to the segment a-b, in flag units scaled to the flag's proportions.
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by, float aspect) {
  engine::Vector2 p(x * aspect, y), a(ax * aspect, ay), b(bx * aspect, by);
  engine::Vector2 ab = b - a;
  // The clamp keeps the nearest point on the segment; without it the distance would be to the
  // endless line through a and b.
  float t = engine::Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
  return glm::length(p - (a + ab * t));
}

// Returns the point test and hands the colour back through `color`. The lambdas capture their
// numbers by value because they are called after this function has returned.
Shape ReadShape(const engine::DataReader& layer, float aspect, engine::Color& color) {
  static const std::map<std::string, int> kShapes = {{"fill", 0}, {"cross", 1}, {"saltire", 2}, {"rhombus", 3}, {"disc", 4}};
  color = layer.Color("color");
  switch (layer.Enum("shape", kShapes)) {
    case 1: {
      float w = layer.Float("width") / 2;
      // Widths are fractions of the flag's height. Scaling x by the aspect keeps both arms equally
      // thick: at 96 x 64 and width 0.2, each reaches 6.4 pixels either side of the centre.
      return [w, aspect](float x, float y) { return std::abs(y - 0.5f) < w || std::abs((x - 0.5f) * aspect) < w; };
    }
    case 2: {
      float w = layer.Float("width") / 2;
      return [w, aspect](float x, float y) {
        return SegmentDistance(x, y, 0, 0, 1, 1, aspect) < w || SegmentDistance(x, y, 0, 1, 1, 0, aspect) < w;
      };
    }
    case 3: {
      engine::Vector2 inset = layer.Vec2("inset");
      float hx = 0.5f - inset.x, hy = 0.5f - inset.y;
      // The two offsets share one budget of 1. With insets of 0.1 both half-axes are 0.4: (0.7,
      // 0.5) gives 0.5 and is inside, (0.7, 0.8) gives 1.25 and is outside.
      return [hx, hy](float x, float y) { return std::abs(x - 0.5f) / hx + std::abs(y - 0.5f) / hy < 1; };
    }
    case 4: {
      float r = layer.Float("radius");
      return [r, aspect](float x, float y) { return std::hypot((x - 0.5f) * aspect, y - 0.5f) < r; };
    }
    default: return [](float, float) { return true; };
  }
}

}  // namespace

std::map<std::string, std::shared_ptr<engine::Sprite>>& FlagSprites::Cache() {
  static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
  return cache;
}

std::shared_ptr<engine::Sprite> FlagSprites::Paint(const engine::DataReader& flag) {
  int w = flag.Int("width", 96), h = flag.Int("height", 64);
  // Checked before the pixel buffer is sized from these numbers and before h is used as a divisor.
  if (w < 4 || h < 4 || w > 1024 || h > 1024) flag.Fail("width", "a flag is 4 to 1024 pixels on each side");
  float aspect = static_cast<float>(w) / h;
  std::vector<std::pair<Shape, engine::Color>> layers;
  for (const engine::DataReader& layer : flag.Array("layers")) {
    if (layer.Has("stripes")) {
      // Horizontal stripes of equal height, top to bottom.
      std::vector<engine::DataReader> stripes = layer.Array("stripes");
      if (stripes.empty()) layer.Fail("stripes", "needs at least one stripe");
      for (size_t i = 0; i < stripes.size(); ++i) {
        float top = static_cast<float>(i) / stripes.size(), bottom = static_cast<float>(i + 1) / stripes.size();
        // The top edge is included and the bottom one is not, so neighbouring stripes neither
        // overlap nor leave a gap: with three stripes, y = 1/3 belongs to the second.
        layers.emplace_back([top, bottom](float, float y) { return y >= top && y < bottom; }, stripes[i].Color("color"));
      }
      continue;
    }
    engine::Color color;
    Shape shape = ReadShape(layer, aspect, color);
    layers.emplace_back(std::move(shape), color);
  }
  // Four by four samples a pixel smooth the diagonals and curves.
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      engine::Color sum(0, 0, 0, 0);
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel in both directions.
          float x = (px + (sx + 0.5f) / 4) / w, y = (py + (sy + 0.5f) / 4) / h;
          // Opaque grey shows wherever no layer covers the sample.
          engine::Color c(0.5f, 0.5f, 0.5f, 1);
          // Later layers win, so their order in the file is the painting order. A colour replaces
          // the one below without blending, even if its alpha is under 1.
          for (const auto& [shape, color] : layers)
            if (shape(x, y)) c = color;
          // Each sample adds a sixteenth: an edge covering 4 of the 16 gives a quarter of the
          // layer's colour.
          sum = engine::Color(sum.r + c.r / 16, sum.g + c.g / 16, sum.b + c.b / 16, sum.a + c.a / 16);
        }
      uint8_t* o = &rgba[(static_cast<size_t>(py) * w + px) * 4];
      o[0] = static_cast<uint8_t>(std::lround(sum.r * 255)), o[1] = static_cast<uint8_t>(std::lround(sum.g * 255));
      o[2] = static_cast<uint8_t>(std::lround(sum.b * 255)), o[3] = static_cast<uint8_t>(std::lround(sum.a * 255));
    }
  return engine::Sprite::Create(std::make_shared<engine::Texture>(w, h, std::move(rgba)));
}

std::shared_ptr<engine::Sprite> FlagSprites::ForLocale(const std::string& code) {
  auto& cache = Cache();
  if (auto it = cache.find(code); it != cache.end()) return it->second;
  std::shared_ptr<engine::Sprite> sprite;
  // A DataError ends here as a log line and leaves `sprite` empty, so one bad flag still yields a
  // tile.
  try {
    engine::DataReader all = engine::DataReader::Load(kFile).Object("flags");
    if (all.Has(code))
      sprite = Paint(all.Object(code));
    else
      engine::Console::Warning(std::string(kFile) + ": no flag for the locale '" + code + "'; showing a plain tile");
  } catch (const engine::DataError& e) {
    engine::Console::Error(std::string("Flag of '") + code + "' not painted: " + e.what());
  }
  // Names no size, so the tile gets the default 96 x 64.
  if (!sprite) sprite = Paint(engine::DataReader::FromText(R"({"layers": [{"shape": "fill", "color": "#9AA3AD"}]})", "plain flag"));
  // The plain tile is cached too, so a missing or bad flag is read and logged once per code, not
  // on every request.
  cache[code] = sprite;
  return sprite;
}
