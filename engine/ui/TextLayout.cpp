/*
 * Places styled characters as glyphs, line by line, in a rectangle. BreakLines does the measuring,
 * with pens relative to each line's start. Measure returns just the resulting size, while Build
 * may repeat the breaking at smaller sizes for best fit and then shifts the pens to their aligned
 * places. Each glyph keeps a pointer to its source character, so the character vector must stay
 * alive and unmoved for as long as the glyphs' styles are used.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine {
namespace {

// Falls back to whichever font is set. Measure and Build return early when neither is, so
// BreakLines can use the result without a null check.
Font* FontFor(const StyledChar& c, const TextSettings& s) {
  Font* f = c.bold && s.boldFont ? s.boldFont.get() : s.font.get();
  return f ? f : s.boldFont.get();
}

float SizeFor(const StyledChar& c, float base) { return (c.size > 0 ? c.size : base) * c.sizeScale; }

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0'; }

// Breaks into lines at `size`; widths in canvas units. Positions are relative to each line's
// start on its baseline; placing the lines comes after.
void BreakLines(const std::vector<StyledChar>& chars, const TextSettings& s, float size, float width,
                TextLayoutResult& out) {
  out.glyphs.clear();
  out.lines.clear();
  out.brokeWord = false;
  // Tagged sizes shrink along with the base: trying 20 for a font size of 40 gives 0.5, so a
  // character tagged 60 is laid out at 30.
  float scale = size / std::max(s.fontSize, 1e-3f);
  TextLine line;
  float x = 0;
  size_t lastBreak = SIZE_MAX;  // index in glyphs of the last space on this line
  // Ends the current line before glyph `end` and starts the next one there. Spaces count towards
  // height, but trailing ones add no width, so they do not push aligned text aside.
  auto closeLine = [&](size_t end) {
    line.count = end - line.first;
    float w = 0, asc = 0, h = 0;
    for (size_t i = line.first; i < end; ++i) {
      const PlacedGlyph& g = out.glyphs[i];
      if (!IsSpace(g.code)) w = std::max(w, g.pen.x + g.font->Advance(g.code, g.size));
      asc = std::max(asc, g.font->Ascent(g.size));
      h = std::max(h, g.font->LineHeight(g.size));
    }
    // An empty line has no glyphs to measure, so its height comes from the font.
    if (line.count == 0) {
      Font* f = s.font ? s.font.get() : s.boldFont.get();
      asc = f->Ascent(size);
      h = f->LineHeight(size);
    }
    line.width = w;
    line.ascent = asc;
    line.height = h;
    out.lines.push_back(line);
    line = TextLine();
    line.first = end;
  };
  for (size_t i = 0; i < chars.size(); ++i) {
    const StyledChar& c = chars[i];
    if (c.code == U'\n') {
      closeLine(out.glyphs.size());
      x = 0;
      lastBreak = SIZE_MAX;
      continue;
    }
    if (c.code == U'\r') continue;
    Font* f = FontFor(c, s);
    float sz = SizeFor(c, s.fontSize) * scale;
    float kern = 0;
    if (out.glyphs.size() > line.first) {
      const PlacedGlyph& prev = out.glyphs.back();
      if (prev.font == f) kern = f->Kerning(prev.code, c.code, sz);
    }
    float adv = f->Advance(c.code, sz);
    // A space does not trigger a wrap and may hang past the edge. The line must already hold a
    // glyph, so a character wider than the rectangle is still placed.
    if (s.wrap && width > 0 && !IsSpace(c.code) && x + kern + adv > width + 1e-3f && out.glyphs.size() > line.first) {
      if (lastBreak != SIZE_MAX) {
        // Move the word after the last space to a new line.
        size_t start = lastBreak + 1;
        closeLine(start);
        // closeLine has already measured the old line with the old pens. If the word began at 70
        // and x is 95, its glyphs move left by 70 and x becomes 25.
        float shift = start < out.glyphs.size() ? out.glyphs[start].pen.x : 0;
        for (size_t k = start; k < out.glyphs.size(); ++k) out.glyphs[k].pen.x -= shift;
        x = out.glyphs.empty() || start >= out.glyphs.size() ? 0 : x - shift;
      } else {
        closeLine(out.glyphs.size());
        x = 0;
        out.brokeWord = true;
      }
      lastBreak = SIZE_MAX;
      kern = 0;
    }
    out.glyphs.push_back({c.code, f, sz, Vector2(x + kern, 0), &c});
    x += kern + adv;
    if (IsSpace(c.code)) lastBreak = out.glyphs.size() - 1;
  }
  // This also makes one line for empty text, and an empty last line after a final newline.
  closeLine(out.glyphs.size());
  out.usedSize = size;
  float h = 0, w = 0;
  for (auto& l : out.lines) {
    w = std::max(w, l.width);
    h += l.height * s.lineSpacing;
  }
  out.size = Vector2(w, h);
}

}  // namespace

Vector2 TextLayout::Measure(const std::vector<StyledChar>& chars, const TextSettings& s, float width) {
  if (!s.font && !s.boldFont) return Vector2(0);
  TextLayoutResult r;
  TextSettings t = s;
  t.wrap = width > 0 && s.wrap;
  BreakLines(chars, t, s.fontSize, width, r);
  return r.size;
}

TextLayoutResult TextLayout::Build(const std::vector<StyledChar>& chars, const TextSettings& s, Rect rect) {
  TextLayoutResult r;
  if (!s.font && !s.boldFont) return r;
  float size = std::max(1.0f, s.fontSize);
  BreakLines(chars, s, size, rect.width, r);
  auto fits = [&](const TextLayoutResult& res) {
    return res.size.y <= rect.height + 1e-3f && res.size.x <= rect.width + 1e-3f && !res.brokeWord;
  };
  if (s.bestFit && !fits(r)) {
    // The largest whole size between the minimum and the set size that fits.
    int lo = static_cast<int>(std::max(1.0f, std::min(s.minSize, size))), hi = static_cast<int>(size) - 1;
    // The minimum stands even when it does not fit.
    int best = lo;
    while (lo <= hi) {
      // Between 10 and 39 the first try is 24; a fit goes on with 25 to 39, a miss with 10 to 23.
      int mid = (lo + hi) / 2;
      BreakLines(chars, s, static_cast<float>(mid), rect.width, r);
      if (fits(r)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    // The last try may have been a miss, so the chosen size is laid out again.
    BreakLines(chars, s, static_cast<float>(best), rect.width, r);
  }
  // The enum value is read as row * 3 + column: 5 is row 1, column 2, so hx = 1 and vy = 0.5.
  int a = static_cast<int>(s.alignment);
  float hx = (a % 3) * 0.5f, vy = (a / 3) * 0.5f;  // 0 left/top, 0.5 centre, 1 right/bottom
  // y runs upwards and starts at the top of the text block: 40 units of text centred in 100 start
  // 30 below the top edge.
  float y = rect.yMax() - (rect.height - r.size.y) * vy;
  for (size_t li = 0; li < r.lines.size(); ++li) {
    TextLine& l = r.lines[li];
    float lineH = l.height * s.lineSpacing;
    // The first line's ascent sits at the top; spacing grows the gaps below each line.
    float baseline = y - l.ascent;
    float x = rect.xMin() + (rect.width - l.width) * hx;
    for (size_t k = l.first; k < l.first + l.count; ++k) {
      r.glyphs[k].pen.x += x;
      r.glyphs[k].pen.y = baseline;
    }
    y -= lineH;
  }
  return r;
}

}  // namespace engine
