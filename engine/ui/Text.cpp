/*
 * Holds a label's string and settings and turns them into glyph quads on demand. Setters store the
 * value and mark work as stale: parsed_ covers the styled characters, valid_ the layout built from
 * them. layout() redoes what is stale, or what a changed rectangle calls for, and both Populate
 * and preferredSize go through it.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/MeshBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() {
  settings_.font = Font::Default(false);
  settings_.boldFont = Font::Default(true);
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  parsed_ = false;
  Invalidate();
  TellFollowers();
}
void Text::SetFontSize(float size) {
  settings_.fontSize = std::max(1.0f, size);
  Invalidate();
}
void Text::SetAlignment(TextAnchor a) {
  settings_.alignment = a;
  Invalidate();
}
void Text::SetWrap(bool wrap) {
  settings_.wrap = wrap;
  Invalidate();
}
void Text::SetLineSpacing(float spacing) {
  settings_.lineSpacing = spacing;
  Invalidate();
}
void Text::SetBestFit(bool on, float minSize) {
  settings_.bestFit = on;
  settings_.minSize = minSize;
  Invalidate();
}
void Text::SetBold(bool bold) {
  // layout() writes bold over the parsed characters, so the text must be parsed again to get the
  // tags' own bold flags back.
  bold_ = bold;
  parsed_ = false;
  Invalidate();
}
void Text::SetRichText(bool rich) {
  rich_ = rich;
  parsed_ = false;
  Invalidate();
}
void Text::SetFonts(std::shared_ptr<Font> regular, std::shared_ptr<Font> boldFont) {
  settings_.font = std::move(regular);
  settings_.boldFont = std::move(boldFont);
  Invalidate();
}

const TextLayoutResult& Text::layout() {
  if (!parsed_) {
    chars_ = ParseRichText(text_, rich_);
    if (bold_)
      for (auto& c : chars_) c.bold = true;
    parsed_ = true;
    // Placed glyphs point at their entries in chars_, so the old layout must not be used once the
    // characters are replaced.
    valid_ = false;
  }
  Rect r = rectTransform().rect();
  if (!valid_ || r != layoutRect_) {
    layout_ = TextLayout::Build(chars_, settings_, r);
    layoutRect_ = r;
    valid_ = true;
  }
  return layout_;
}

Vector2 Text::preferredSize() {
  // Called for its side effect: chars_ must be parsed before it is measured.
  layout();
  return TextLayout::Measure(chars_, settings_);
}

void Text::Populate(MeshBuilder& mb) {
  const TextLayoutResult& l = layout();
  Color base = drawColor();
  // Glyphs are rasterised at the size they cover on screen, so they stay sharp at any scale.
  const Affine2D& m = mb.toScreen();
  // This is the square root of the area scale: doubling both axes gives a determinant of 4 and a
  // scale of 2. A transform squashed flat gives 0, and nothing is drawn.
  float screenScale = std::sqrt(std::abs(m.Determinant()));
  if (screenScale <= 0) return;
  for (const PlacedGlyph& g : l.glyphs) {
    int px = Font::RasterSize(g.size * screenScale);
    const Glyph& glyph = g.font->GetGlyph(g.code, px);
    if (glyph.empty) continue;
    const auto& atlas = g.font->atlas();
    // A size 20 glyph rasterised at 40 pixels gets k = 0.5, so the quad keeps its canvas size
    // whatever px was chosen.
    float k = g.size / static_cast<float>(std::max(px, 1));  // raster pixels to canvas units
    Rect q(g.pen.x + glyph.quad.x * k, g.pen.y + glyph.quad.y * k, glyph.quad.width * k, glyph.quad.height * k);
    float aw = static_cast<float>(atlas->width()), ah = static_cast<float>(atlas->height());
    // The bottom of the quad is the bitmap's last row.
    Rect uv(glyph.pixels.x / aw, glyph.pixels.yMax() / ah, glyph.pixels.width / aw, -glyph.pixels.height / ah);
    // A colour tag replaces the label's colour; the label's opacity still fades it.
    Color c = g.style->hasColor ? Color(g.style->color.r, g.style->color.g, g.style->color.b, g.style->color.a * base.a)
                                : base;
    mb.AddQuad(q, uv, c, atlas, true);
  }
}

}  // namespace engine
