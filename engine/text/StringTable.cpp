/*
 * Copies the keys out of the table's map, so they come sorted.
 */
#include "engine/text/StringTable.h"

namespace engine {

std::vector<std::string> StringTable::Keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& [key, text] : entries_) out.push_back(key);
  return out;
}

}  // namespace engine
