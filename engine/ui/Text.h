#pragma once
// A label: UTF-8 text in a bundled font, aligned and wrapped in its rectangle, with line
// spacing, best-fit shrinking and the <b>, <color>, <size> rich-text subset.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

class Text : public Graphic {
 public:
  Text();

  const std::string& text() const { return text_; }
  void SetText(std::string text);

  float fontSize() const { return settings_.fontSize; }
  void SetFontSize(float size);
  TextAnchor alignment() const { return settings_.alignment; }
  void SetAlignment(TextAnchor a);
  bool wrap() const { return settings_.wrap; }
  void SetWrap(bool wrap);
  float lineSpacing() const { return settings_.lineSpacing; }
  void SetLineSpacing(float spacing);
  void SetBestFit(bool on, float minSize = 10);
  bool bold() const { return bold_; }
  void SetBold(bool bold);
  bool richText() const { return rich_; }
  void SetRichText(bool rich);
  void SetFonts(std::shared_ptr<Font> regular, std::shared_ptr<Font> boldFont);

  // The layout for the current rectangle (recomputed when anything it depends on changed).
  const TextLayoutResult& layout();
  int lineCount() { return static_cast<int>(layout().lines.size()); }
  float usedFontSize() { return layout().usedSize; }
  // Size the text needs unwrapped, in canvas units.
  Vector2 preferredSize();

  void Populate(MeshBuilder& mb) override;

 private:
  void Invalidate() { valid_ = false; }
  std::string text_;
  TextSettings settings_;
  bool bold_ = false, rich_ = true;
  std::vector<StyledChar> chars_;
  TextLayoutResult layout_;
  bool parsed_ = false, valid_ = false;
  Rect layoutRect_;
};

}  // namespace engine
