#pragma once
// An RGBA8 picture in memory, rows from the top, with PNG reading and writing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, first row at the top

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

  // The pixel at (x, y) with y counted from the top; transparent black outside.
  Color At(int x, int y) const;
  void FlipVertically();

  // Null (and a logged error naming the file and the reason) when it cannot be read.
  static std::optional<Bitmap> LoadPng(const std::string& path);
  // The size of a PNG from its header alone, the pixels left undecoded; false and a logged
  // error as LoadPng when it cannot be read.
  static bool ReadPngSize(const std::string& path, int& width, int& height);
  // Creates missing parent folders; false and a logged error on failure.
  bool WritePng(const std::string& path) const;
};

}  // namespace engine
