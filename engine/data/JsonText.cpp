/*
 * Scans JSON text once for size and bracket depth, skipping strings so that brackets inside them
 * don't count; it checks no syntax, so unbalanced brackets are left to the parser.
 */
#include "engine/data/JsonText.h"

#include <fmt/format.h>

namespace engine {

std::string CheckJsonBounds(std::string_view text, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes)
    return fmt::format("the text is {} bytes, more than the {} allowed", text.size(), limits.maxBytes);
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skipping the escaped character keeps \" from ending the string early.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limits.maxDepth)
        return fmt::format("nested more than {} levels deep (at byte {})", limits.maxDepth, i);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return {};
}

}  // namespace engine
