#pragma once
// Heavy tests (sweeps over many seeds, long soaks) run a short form by default and in CI, and
// their long form when run by hand with NETKICK_LONG=1 (scripts/test passes it on).
#include <cstdlib>
#include <string_view>

namespace netkick::testing {

inline bool LongForm() {
  const char* value = std::getenv("NETKICK_LONG");
  return value != nullptr && std::string_view(value) == "1";
}

// The kill sweeps kill before every write in their long form, or with NETKICK_KILL_SWEEP=full.
inline bool FullKillSweep() {
  const char* value = std::getenv("NETKICK_KILL_SWEEP");
  return LongForm() || (value != nullptr && std::string_view(value) == "full");
}

}  // namespace netkick::testing
