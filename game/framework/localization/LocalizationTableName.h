#pragma once
// The string-table collections of the game; each value's name is the collection's name.
#include <string>

enum class LocalizationTableName { General = 0 };

inline std::string ToString(LocalizationTableName table) {
  switch (table) {
    case LocalizationTableName::General: return "General";
  }
  return "General";
}
