#pragma once
// Lays styled characters out in a rectangle: line breaks at newlines, word wrapping at spaces
// (a word longer than the line breaks where it must), per-line heights from the largest
// character, alignment, line spacing and best-fit shrinking. Best fit takes the largest size at
// which the text fits without breaking a word; only at its smallest size may a word break.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"

namespace engine {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextSettings {
  std::shared_ptr<Font> font, boldFont;
  float fontSize = 36;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;
  bool bestFit = false;
  float minSize = 10;
};

struct PlacedGlyph {
  char32_t code;
  Font* font;
  float size;       // canvas units
  Vector2 pen;      // baseline position in the rectangle's local space
  const StyledChar* style;
};

struct TextLine {
  size_t first = 0, count = 0;  // range in glyphs
  float width = 0, height = 0, ascent = 0;
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  float usedSize = 0;
  Vector2 size{0, 0};  // width of the widest line, height of all lines
  bool brokeWord = false;  // a word longer than the line was cut
};

class TextLayout {
 public:
  static TextLayoutResult Build(const std::vector<StyledChar>& chars, const TextSettings& s, Rect rect);
  // Size the text needs with no wrapping width limit (or wrapped at `width` when > 0).
  static Vector2 Measure(const std::vector<StyledChar>& chars, const TextSettings& s, float width = 0);
};

}  // namespace engine
