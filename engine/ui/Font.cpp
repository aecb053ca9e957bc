/*
 * Reads TrueType fonts through stb_truetype, answers metric questions and rasterises glyphs on
 * demand into a coverage atlas. Load finds a cached font or reads the file, and FromMemory builds
 * the Font through Init, returning null when the data is refused. GetGlyph looks in glyphs_ first;
 * a new glyph gets its place from Pack, with Grow doubling the atlas up to its height limit. Past
 * that the atlas is wiped and generation_ rises, so code that keeps glyph places must compare
 * generation_ and ask again.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Screen.h"

// Our own private copy of the rasteriser, so no other part of the program's stb use clashes.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {
namespace {
// Grow copies the old pixels in one run, which keeps them in place only while rows have this same
// length.
constexpr int kAtlasWidth = 1024;
// One byte a pixel: 2 MiB up front hold every label of a match screen at once, so the atlas
// seldom has to grow (and upload again) while a screen is shown.
constexpr int kStartHeight = 2048;
constexpr int kMaxHeight = 4096;
constexpr int kMinStartHeight = 512;

// Glyphs are drawn at their size on screen, so a smaller screen fills less of the atlas (a match
// at 540x960 filled 650 rows of the bold font's 2048, at 1080x1920 1,580): it starts at the
// screen's share of the full height, a power of two.
int StartHeight() {
  // Doubles until h / 2048 is no less than the screen's height / 1920: a 960 pixel high screen
  // gives 1024, a 1080 one 2048.
  int h = kMinStartHeight;
  while (h < kStartHeight && static_cast<long long>(h) * 1920 < static_cast<long long>(kStartHeight) * Screen::height()) h *= 2;
  return h;
}
constexpr int kMinPixelSize = 4, kMaxPixelSize = 256;
}  // namespace

struct Font::Impl {
  // info keeps a pointer to these bytes, so they must stay in place for as long as the font lives.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  float ScaleFor(float size) const { return stbtt_ScaleForPixelHeight(&info, size); }
};

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& relativePath) {
  static std::map<std::string, std::weak_ptr<Font>> cache;
  std::string path = Application::assetsPath() + "/" + relativePath;
  // The cache holds weak pointers, so an entry may have expired; the file is then read again and
  // the entry replaced.
  if (auto it = cache.find(path); it != cache.end())
    if (auto f = it->second.lock()) return f;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Console::Error("UI: font \"" + relativePath + "\" is missing (looked in " + path + ")");
    return nullptr;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto f = FromMemory(std::move(data), relativePath);
  if (f) cache[path] = f;
  return f;
}

std::shared_ptr<Font> Font::Default(bool bold) {
  // Held for the whole run: every label uses them.
  static std::shared_ptr<Font> regular, boldFont;
  std::shared_ptr<Font>& slot = bold ? boldFont : regular;
  if (!slot) slot = Load(bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf");
  return slot;
}

std::shared_ptr<Font> Font::FromMemory(std::vector<unsigned char> data, const std::string& name) {
  std::shared_ptr<Font> f(new Font());
  if (!f->Init(std::move(data), name)) {
    Console::Error("UI: font \"" + name + "\" is not a readable TrueType font");
    return nullptr;
  }
  return f;
}

bool Font::Init(std::vector<unsigned char> data, const std::string& name) {
  name_ = name;
  impl_ = std::make_unique<Impl>();
  impl_->data = std::move(data);
  if (impl_->data.size() < 12) return false;
  int offset = stbtt_GetFontOffsetForIndex(impl_->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl_->info, impl_->data.data(), offset)) return false;
  stbtt_GetFontVMetrics(&impl_->info, &impl_->ascent, &impl_->descent, &impl_->lineGap);
  // ScaleFor divides by this height, so zero must not get through.
  if (impl_->ascent - impl_->descent <= 0) return false;
  const int height = StartHeight();
  atlas_ = Texture::Coverage(kAtlasWidth, height, std::vector<uint8_t>(static_cast<size_t>(kAtlasWidth) * height, 0));
  return true;
}

float Font::Ascent(float size) const { return impl_->ascent * impl_->ScaleFor(size); }
float Font::Descent(float size) const { return impl_->descent * impl_->ScaleFor(size); }
float Font::LineHeight(float size) const {
  return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->ScaleFor(size);
}

float Font::Advance(char32_t code, float size) const {
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(code), &adv, &lsb);
  return adv * impl_->ScaleFor(size);
}

float Font::Kerning(char32_t a, char32_t b, float size) const {
  return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b)) * impl_->ScaleFor(size);
}

bool Font::HasGlyph(char32_t code) const { return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(code)) != 0; }

// Fills shelves from left to right, leaving a free pixel between glyphs so that filtering does not
// pick up a neighbour. With shelfX_ at 1000, a glyph 30 wide needs 1031 of the 1024 columns, so it
// opens a new shelf below the tallest glyph of the last.
bool Font::Pack(int w, int h, int& x, int& y) {
  if (w + 2 > atlas_->width()) return false;
  if (shelfX_ + w + 1 > atlas_->width()) {
    shelfY_ += shelfH_ + 1;
    shelfX_ = 1;
    shelfH_ = 0;
  }
  if (shelfY_ + h + 1 > atlas_->height()) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return true;
}

void Font::Grow() {
  // Rows keep their place when the atlas grows downwards; only the texture is replaced.
  int h = atlas_->height() * 2;
  std::vector<uint8_t> px(static_cast<size_t>(kAtlasWidth) * h, 0);
  std::copy(atlas_->pixels().begin(), atlas_->pixels().end(), px.begin());
  atlas_ = Texture::Coverage(kAtlasWidth, h, std::move(px));
}

int Font::RasterSize(float screenPixels) {
  constexpr float kExactUpTo = 24, kStep = 1.06f;
  if (!(screenPixels > kExactUpTo)) return std::max(static_cast<int>(std::lround(screenPixels)), kMinPixelSize);
  // Sizes of 30 and 31 are both nearest to step 4 and give 24 * 1.06^4, about 30; 32 is nearest to
  // step 5 and gives 32.
  const float steps = std::round(std::log(screenPixels / kExactUpTo) / std::log(kStep));
  return std::min(static_cast<int>(std::lround(kExactUpTo * std::pow(kStep, steps))), kMaxPixelSize);
}

// The reference points into glyphs_ and lasts only until a later call wipes a full atlas.
const Glyph& Font::GetGlyph(char32_t code, int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  // The size is at most 256 and fits the low 16 bits, so no two pairs of code and size share a
  // key.
  uint64_t key = (static_cast<uint64_t>(code) << 16) | static_cast<uint64_t>(pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  float scale = impl_->ScaleFor(static_cast<float>(pixelSize));
  Glyph g;
  g.advance = Advance(code, static_cast<float>(pixelSize));
  int x0, y0, x1, y1;
  // The box is measured from the pen with y down: a letter rising 20 pixels and dropping 3 has y0
  // = -20 and y1 = 3, so its quad starts at y = -3 and is 23 high.
  stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(code), scale, scale, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  if (w > 0 && h > 0) {
    int ax = 0, ay = 0;
    bool placed = true;
    while (!Pack(w, h, ax, ay)) {
      if (atlas_->height() < kMaxHeight) {
        Grow();
      } else {
        Console::Warning("UI: glyph atlas of " + name_ + " is full; starting it again");
        glyphs_.clear();
        std::fill(atlas_->mutablePixels().begin(), atlas_->mutablePixels().end(), 0);
        shelfX_ = shelfY_ = 1;
        shelfH_ = 0;
        ++generation_;
        placed = Pack(w, h, ax, ay);
        break;
      }
    }
    // Too big even for an empty atlas: it is stored as empty with its advance, so asking again
    // does not wipe the atlas again.
    if (!placed) return glyphs_.emplace(key, g).first->second;
    std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
    stbtt_MakeCodepointBitmap(&impl_->info, bitmap.data(), w, h, w, scale, scale, static_cast<int>(code));
    auto& px = atlas_->mutablePixels();
    for (int yy = 0; yy < h; ++yy)
      for (int xx = 0; xx < w; ++xx)
        px[static_cast<size_t>(ay + yy) * atlas_->width() + ax + xx] = bitmap[static_cast<size_t>(yy) * w + xx];
    atlas_->MarkChanged();
    g.pixels = Rect(static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(w), static_cast<float>(h));
    // stb's box has y down from the baseline; ours has y up.
    g.quad = Rect(static_cast<float>(x0), static_cast<float>(-y1), static_cast<float>(w), static_cast<float>(h));
    g.empty = false;
  }
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
