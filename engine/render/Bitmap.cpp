/*
 * Moves RGBA8 pictures between memory and PNG files through stb, and gives pixel access and
 * flipping in between. Loading copies stb's buffer into the bitmap's own vector, while writing
 * checks the size, creates the folder and then encodes. Failures are logged here and reported
 * through the return value.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <filesystem>

// Internal linkage, so other users of stb in the program cannot clash with these copies.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/core/Application.h"
#include "engine/core/Console.h"

namespace engine {
namespace {
void LogUnreadable(const std::string& path) {
  Console::Error("Could not read the image " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown reason"));
}
}  // namespace

Color Bitmap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color(0, 0, 0, 0);
  // Rows are stored one after another, four bytes a pixel: with width 4, pixel (1, 2) starts at
  // byte (2 * 4 + 1) * 4 = 36.
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void Bitmap::FlipVertically() {
  size_t row = static_cast<size_t>(width) * 4;
  // Stops at half the height, or the rows would be swapped back. With height 5, rows 0 and 4 then
  // 1 and 3 change places, and row 2 stays.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row, rgba.begin() + (height - 1 - y) * row);
}

std::optional<Bitmap> Bitmap::LoadPng(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for four channels whatever the file holds, which the copy size below relies
  // on.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    LogUnreadable(path);
    return std::nullopt;
  }
  Bitmap img(w, h);
  std::copy(data, data + static_cast<size_t>(w) * h * 4, img.rgba.begin());
  stbi_image_free(data);
  return img;
}

bool Bitmap::ReadPngSize(const std::string& path, int& width, int& height) {
  int channels = 0;
  if (stbi_info(path.c_str(), &width, &height, &channels)) return true;
  LogUnreadable(path);
  return false;
}

bool Bitmap::WritePng(const std::string& path) const {
  // The encoder trusts the dimensions it is given, so a short buffer must be stopped here.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    Console::Error("Could not write " + path + ": the image is empty");
    return false;
  }
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty() && !EnsureDirectory(parent.string())) {
    Console::Error("Could not write " + path + ": cannot create the folder " + parent.string());
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    Console::Error("Could not write " + path + " (disk full or not writable?)");
    return false;
  }
  return true;
}

}  // namespace engine
