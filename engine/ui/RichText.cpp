/*
 * Turns UTF-8 text into one styled entry per visible character, with recognised tags consumed.
 * ParseRichText keeps a current style and a stack of the styles that open tags replaced; the two
 * parsers above it check the tag values. A tag that fails its check is not an error: its
 * characters come out as ordinary text.
 */
#include "engine/ui/RichText.h"

#include <cstdlib>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

struct Style {
  bool bold = false;
  bool hasColor = false;
  Color color;
  float size = 0, scale = 1;
};

bool ParseHexColor(std::u32string_view v, Color& out) {
  if (v.size() != 7 && v.size() != 9) return false;
  if (v[0] != U'#') return false;
  unsigned long value = 0;
  for (size_t i = 1; i < v.size(); ++i) {
    char32_t c = v[i];
    int d = c >= U'0' && c <= U'9' ? c - U'0' : c >= U'a' && c <= U'f' ? c - U'a' + 10 : c >= U'A' && c <= U'F' ? c - U'A' + 10 : -1;
    if (d < 0) return false;
    // Eight digits fill 32 bits, the least an unsigned long holds, so the length check above also
    // prevents overflow.
    value = value * 16 + static_cast<unsigned long>(d);
  }
  if (v.size() == 9) {
    // With alpha, the low byte is the opacity: #FF000080 gives colour 0xFF0000 and 128 / 255,
    // about 0.5.
    out = Color::FromHex(static_cast<unsigned>(value >> 8), (value & 0xff) / 255.0f);
  } else {
    out = Color::FromHex(static_cast<unsigned>(value));
  }
  return true;
}

bool ParseSize(std::u32string_view v, Style& s) {
  bool percent = !v.empty() && v.back() == U'%';
  if (percent) v.remove_suffix(1);
  if (v.empty() || v.size() > 8) return false;
  std::string ascii;
  for (char32_t c : v) {
    if (!((c >= U'0' && c <= U'9') || c == U'.')) return false;
    ascii.push_back(static_cast<char>(c));
  }
  float n = std::strtof(ascii.c_str(), nullptr);
  // Written as a negation so that anything not above zero fails, including a lone point, which
  // strtof reads as 0.
  if (!(n > 0) || n > 1000) return false;
  if (percent) {
    // Percentages multiply when nested: 50% inside 50% gives 0.25. An absolute size starts again
    // at scale 1.
    s.scale *= n / 100.0f;
  } else {
    s.size = n;
    s.scale = 1;
  }
  return true;
}

}  // namespace

std::vector<StyledChar> ParseRichText(std::string_view text, bool rich) {
  std::u32string cps = DecodeUtf8(text);
  std::vector<StyledChar> out;
  out.reserve(cps.size());
  // Each open tag pushes the style it replaced; a closing tag pops only its own kind.
  std::vector<std::pair<char, Style>> stack;
  Style cur;
  auto emit = [&](char32_t c) {
    out.push_back({c, cur.bold, cur.hasColor, cur.color, cur.size, cur.scale});
  };
  for (size_t i = 0; i < cps.size(); ++i) {
    if (rich && cps[i] == U'<') {
      size_t end = cps.find(U'>', i + 1);
      // At most 30 characters may stand between the brackets, so a stray < does not swallow a long
      // stretch of text.
      if (end != std::u32string::npos && end - i < 32) {
        std::u32string_view tag(cps.data() + i + 1, end - i - 1);
        Style next = cur;
        bool ok = false;
        char kind = 0;
        bool closing = !tag.empty() && tag[0] == U'/';
        if (closing) {
          std::u32string_view name = tag.substr(1);
          kind = name == U"b" ? 'b' : name == U"color" ? 'c' : name == U"size" ? 's' : 0;
          if (kind) {
            // Searches from the innermost tag outwards, so tags may close out of order: closing b
            // while a later color is open ends only the bold. With no open tag of this kind, ok
            // stays false and the closing tag is shown.
            for (size_t k = stack.size(); k-- > 0;)
              if (stack[k].first == kind) {
                // Restore only this kind's part of the style.
                Style restored = stack[k].second;
                if (kind == 'b') cur.bold = restored.bold;
                if (kind == 'c') {
                  cur.hasColor = restored.hasColor;
                  cur.color = restored.color;
                }
                if (kind == 's') {
                  cur.size = restored.size;
                  cur.scale = restored.scale;
                }
                stack.erase(stack.begin() + static_cast<long>(k));
                ok = true;
                break;
              }
          }
        } else if (tag == U"b") {
          kind = 'b';
          next.bold = true;
          ok = true;
        } else if (tag.substr(0, 6) == U"color=") {
          kind = 'c';
          ok = ParseHexColor(tag.substr(6), next.color);
          next.hasColor = ok;
        } else if (tag.substr(0, 5) == U"size=") {
          kind = 's';
          ok = ParseSize(tag.substr(5), next);
        }
        if (ok) {
          if (!closing) {
            stack.push_back({kind, cur});
            cur = next;
          }
          // Jumps to the closing bracket; the loop's own increment then steps past it.
          i = end;
          continue;
        }
      }
    }
    emit(cps[i]);
  }
  return out;
}

}  // namespace engine
