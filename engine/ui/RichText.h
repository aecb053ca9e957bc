#pragma once
// The rich-text subset of our labels: <b>…</b>, <color=#RRGGBB>…</color> (also #RRGGBBAA) and
// <size=N>…</size> (canvas units, or N% of the label's size). Tags nest. Anything that is not
// a well-formed tag of the subset is shown as written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct StyledChar {
  char32_t code = 0;
  bool bold = false;
  bool hasColor = false;
  Color color;
  float size = 0;  // canvas units; 0 means the label's own size
  float sizeScale = 1;  // relative size when given as a percentage
};

std::vector<StyledChar> ParseRichText(std::string_view text, bool rich);

}  // namespace engine
