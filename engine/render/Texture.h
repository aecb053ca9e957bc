#pragma once
// A CPU-side RGBA image. The GL renderer uploads it on first use and again after MarkChanged();
// the null renderer never touches the GPU, so textures work headless too.
// Texture coordinate (0, 0) is the first stored pixel (the top-left of a loaded image); v grows
// down the rows.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
 public:
  Texture(int width, int height, std::vector<uint8_t> rgba);
  // One byte a pixel, drawn as white with that byte for opacity (a glyph atlas): a quarter of
  // the memory of RGBA, on the CPU and the GPU.
  static std::shared_ptr<Texture> Coverage(int width, int height, std::vector<uint8_t> alpha);
  // Loads a PNG under the assets folder ("sprites/coin.png"); null and a logged error if missing.
  // One texture per file, shared by every user: one that changes the pixels makes a copy first.
  // Headless only the size is read; the pixels are decoded if and when something asks for them.
  static std::shared_ptr<Texture> LoadPng(const std::string& relativePath);
  // A change made to a file's pixels each time they are read (a portrait cut round).
  using PixelChange = void (*)(int width, int height, std::vector<uint8_t>& rgba);
  // The file's picture with `change` made to it: a texture of its own, read from the file again
  // (and changed again) like any other when the renderer let go of its pixels.
  static std::shared_ptr<Texture> LoadPng(const std::string& relativePath, PixelChange change);
  // A picture drawn in code: `paint` fills the rows of RGBA (all zero to start with) now, or,
  // headless, if and when something asks for the pixels.
  using Painter = std::function<void(std::vector<uint8_t>& rgba)>;
  static std::shared_ptr<Texture> Painted(int width, int height, Painter paint);
  static std::shared_ptr<Texture> White();

  int width() const { return width_; }
  int height() const { return height_; }
  int channels() const { return channels_; }  // 4 (RGBA) or 1 (coverage)
  // A picture loaded from a file whose pixels the renderer let go reads them from the file again.
  const std::vector<uint8_t>& pixels() const;
  std::vector<uint8_t>& mutablePixels();
  // The renderer, once the pixels are on the GPU: a picture from a file lets go of its copy in
  // memory (it is never changed, and can be read again); any other texture keeps it.
  void ReleasePixelsIfReloadable();
  // Bytes its copy in memory takes now (0 once let go).
  size_t bytesHeld() const { return pixels_.capacity(); }
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }
  uint64_t id() const { return id_; }
  bool linearFilter = true;
  bool repeat = false;

  // Owned by the renderer back end.
  mutable unsigned gpuHandle = 0;
  mutable uint64_t gpuVersion = 0;

 private:
  Texture(int width, int height, int channels, std::vector<uint8_t> pixels);
  // A picture of the file at `path` whose pixels are not read yet.
  Texture(int width, int height, std::string path);
  int width_, height_;
  int channels_ = 4;
  mutable std::vector<uint8_t> pixels_;
  std::string sourcePath_;  // the PNG it was loaded from, if any
  PixelChange change_ = nullptr;  // made to the file's pixels as they are read
  mutable Painter paint_;  // a picture drawn in code, not drawn yet
  mutable bool released_ = false;
  uint64_t version_ = 1;
  uint64_t id_;
};

}  // namespace engine
