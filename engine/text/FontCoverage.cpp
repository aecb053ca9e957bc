/*
 * Parses a font file with stb_truetype and answers which characters it has glyphs for. Load builds
 * the shared font that HasGlyph queries, and Missing decodes a text and puts its characters
 * through HasGlyph.
 */
#include "engine/text/FontCoverage.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "engine/core/Application.h"
#include "engine/text/Utf8.h"

namespace engine {

// stbtt_fontinfo points into the bytes it was initialised from, so both live together and bytes
// must not change after Load.
struct FontCoverage::Font {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

std::optional<FontCoverage> FontCoverage::Load(const std::string& relativePath) {
  std::ifstream in(Application::assetsPath() + "/" + relativePath, std::ios::binary);
  if (!in) return std::nullopt;
  auto font = std::make_shared<Font>();
  font->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  int offset = stbtt_GetFontOffsetForIndex(font->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->info, font->bytes.data(), offset)) return std::nullopt;
  FontCoverage c;
  c.font_ = std::move(font);
  return c;
}

bool FontCoverage::HasGlyph(char32_t codepoint) const {
  // Glyph 0 is the font's missing-character glyph.
  return stbtt_FindGlyphIndex(&font_->info, static_cast<int>(codepoint)) != 0;
}

std::u32string FontCoverage::Missing(const std::string& text) const {
  std::u32string chars, missing;
  DecodeUtf8(text, chars);
  // Control characters such as line breaks are passed over, since they need no glyph.
  for (char32_t ch : chars)
    if (ch >= 0x20 && !HasGlyph(ch) && missing.find(ch) == std::u32string::npos) missing.push_back(ch);
  return missing;
}

}  // namespace engine
