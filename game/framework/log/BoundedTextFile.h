#pragma once
// A text file that is only appended to and kept under a size: once it passes the bound it is
// rewritten with the newer half of its lines. The log and the analytics event log share it.
#include <cstdint>
#include <string>
#include <string_view>

namespace Tarnel {

struct BoundedTextFile {
  // Appends `text`, creating the file if missing; false when it did not reach the file.
  static bool Append(const std::string& path, std::string_view text);
  // Halves the file by lines when it is larger than `maxBytes`; false when that failed (the file is
  // then left as it was).
  static bool HalveIfLarger(const std::string& path, int64_t maxBytes);
  // The second half of the lines of `text`, each ending in "\n" (the first count / 2 are dropped).
  static std::string SecondHalfOfLines(std::string_view text);
  static bool ReadAll(const std::string& path, std::string& out);
};

}  // namespace Tarnel
