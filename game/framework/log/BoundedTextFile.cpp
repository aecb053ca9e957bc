/*
 * Appends text to a file and trims it by whole lines when it grows too large. Trimming reads the
 * entire file, keeps the later lines and swaps the result in by a rename. Failures are reported
 * through the return value, and the caller decides when to append and when to check the size.
 */
#include "game/framework/log/BoundedTextFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace Tarnel {
namespace {

// The lines of a text ending in "\n"; a last piece without one counts as a line too.
std::vector<std::string_view> SplitLines(std::string_view text) {
  // The pieces are views into the caller's text, which must outlive them. Empty lines count, but a
  // final "\n" does not open another: "a\n\nb\n" gives "a", "" and "b".
  std::vector<std::string_view> lines;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

}  // namespace

std::string BoundedTextFile::SecondHalfOfLines(std::string_view text) {
  std::vector<std::string_view> lines = SplitLines(text);
  std::string kept;
  kept.reserve(text.size() / 2 + 1);
  for (size_t i = lines.size() / 2; i < lines.size(); ++i) {
    kept.append(lines[i]);
    kept.push_back('\n');
  }
  return kept;
}

bool BoundedTextFile::ReadAll(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  // Assigned only after a good read, so on failure the caller's string is untouched.
  out = std::move(ss).str();
  return true;
}

bool BoundedTextFile::Append(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Writes are buffered, so without this flush a full disk might not yet show in the stream state
  // tested next.
  out.flush();
  return static_cast<bool>(out);
}

bool BoundedTextFile::HalveIfLarger(const std::string& path, int64_t maxBytes) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return false;
  if (static_cast<int64_t>(size) <= maxBytes) return true;
  std::string text;
  if (!ReadAll(path, text)) return false;
  // Written beside the file and moved over it, so a failure never leaves half a file.
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    std::string kept = SecondHalfOfLines(text);
    out.write(kept.data(), static_cast<std::streamsize>(kept.size()));
    out.flush();
    if (!out) {
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  // The inner block has closed the temporary file by now, so its content is complete before it
  // takes the old file's place.
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

}  // namespace Tarnel
