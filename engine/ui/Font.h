#pragma once
// A TrueType font and its glyph atlas. Glyphs are rasterised on first use at the pixel size
// they are drawn at (so text stays sharp at any canvas scale) into one shared atlas texture
// that holds one byte of coverage a pixel.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Glyph {
  Rect pixels;        // in the atlas, x and y from its first row
  Rect quad;          // relative to the pen on the baseline, in raster pixels, y up
  float advance = 0;  // raster pixels
  bool empty = true;  // nothing to draw (a space)
};

class Font {
 public:
  ~Font();
  // A font under the assets folder ("fonts/DejaVuSans.ttf"), cached; null and logged if missing
  // or unreadable.
  static std::shared_ptr<Font> Load(const std::string& relativePath);
  static std::shared_ptr<Font> Default(bool bold = false);
  static std::shared_ptr<Font> FromMemory(std::vector<unsigned char> data, const std::string& name);

  const std::string& name() const { return name_; }
  // Metrics for a font size (the height from descent to ascent), in the size's units.
  float Ascent(float size) const;
  float Descent(float size) const;  // negative
  float LineHeight(float size) const;
  float Advance(char32_t code, float size) const;
  float Kerning(char32_t a, char32_t b, float size) const;
  bool HasGlyph(char32_t code) const;

  // The glyph rasterised at `pixelSize`, added to the atlas when first asked for.
  const Glyph& GetGlyph(char32_t code, int pixelSize);
  // The raster size for text covering `screenPixels` on screen: exact while a pixel shows, then
  // in steps of about 6%, so text that scales in (a screen popping up) meets a few sizes, not a
  // new one every frame that fills the atlas.
  static int RasterSize(float screenPixels);
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }
  // Bumped whenever the atlas is cleared (every glyph's place changed).
  uint64_t generation() const { return generation_; }

 private:
  Font() = default;
  bool Init(std::vector<unsigned char> data, const std::string& name);
  bool Pack(int w, int h, int& x, int& y);
  void Grow();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string name_;
  std::shared_ptr<Texture> atlas_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
  uint64_t generation_ = 1;
};

}  // namespace engine
