#pragma once
// Which characters a TrueType font can draw, so string tables can be checked against the font
// the game ships.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FontCoverage {
 public:
  // Reads a font file (a path under the assets folder, "fonts/DejaVuSans.ttf"); empty when it
  // is missing or not a font.
  static std::optional<FontCoverage> Load(const std::string& relativePath);
  bool HasGlyph(char32_t codepoint) const;
  // The characters of `text` (UTF-8) the font lacks, each once, in order of appearance.
  std::u32string Missing(const std::string& text) const;

 private:
  struct Font;
  std::shared_ptr<const Font> font_;
};

}  // namespace engine
