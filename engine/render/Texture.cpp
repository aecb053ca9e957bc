#include "engine/render/Texture.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Bitmap.h"

namespace engine {
namespace {
uint64_t g_nextTextureId = 0;
std::vector<const DrawList2D*> g_overlay;

// Nothing draws a headless run's pictures: reading their size is all the layout needs.
bool ReadsSizeOnly() { return Engine::HasCurrent() && Engine::Current().config().headless; }
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba) : Texture(width, height, 4, std::move(rgba)) {}

Texture::Texture(int width, int height, int channels, std::vector<uint8_t> pixels)
    : width_(std::max(1, width)), height_(std::max(1, height)), channels_(channels), pixels_(std::move(pixels)),
      id_(++g_nextTextureId) {
  pixels_.resize(static_cast<size_t>(width_) * height_ * channels_, channels_ == 4 ? 255 : 0);
}

Texture::Texture(int width, int height, std::string path)
    : width_(std::max(1, width)), height_(std::max(1, height)), sourcePath_(std::move(path)), released_(true),
      id_(++g_nextTextureId) {}

const std::vector<uint8_t>& Texture::pixels() const {
  if (released_ && paint_) {
    released_ = false;
    pixels_.assign(static_cast<size_t>(width_) * height_ * channels_, 0);
    Painter paint = std::move(paint_);
    paint_ = nullptr;
    paint(pixels_);
  } else if (released_) {
    released_ = false;
    std::optional<Bitmap> img = Bitmap::LoadPng(sourcePath_);  // logs what went wrong
    if (img && img->width == width_ && img->height == height_) pixels_ = std::move(img->rgba);
    pixels_.resize(static_cast<size_t>(width_) * height_ * channels_, 255);
    if (change_) change_(width_, height_, pixels_);
  }
  return pixels_;
}

std::vector<uint8_t>& Texture::mutablePixels() {
  pixels();
  sourcePath_.clear();  // changed: no longer what the file holds
  return pixels_;
}

void Texture::ReleasePixelsIfReloadable() {
  if (sourcePath_.empty() || released_) return;
  std::vector<uint8_t>().swap(pixels_);  // "= {}" clears it but keeps the memory
  released_ = true;
}

std::shared_ptr<Texture> Texture::Coverage(int width, int height, std::vector<uint8_t> alpha) {
  return std::shared_ptr<Texture>(new Texture(width, height, 1, std::move(alpha)));
}

namespace {
// A drawn run's pictures that only the cache holds (their scene is gone) keep their place, so a
// scene built again shares them, but not their pixels: the menu's tour art stayed decoded
// through every match. Headless keeps them, as nothing draws them and decoding again costs time.
void LetGoOfUnheldPictures(const std::unordered_map<std::string, std::shared_ptr<Texture>>& cache) {
  if (Application::isHeadless()) return;
  for (const auto& [path, picture] : cache)
    if (picture.use_count() == 1) picture->ReleasePixelsIfReloadable();
}
}  // namespace

std::shared_ptr<Texture> Texture::LoadPng(const std::string& relativePath) {
  // Decoded once per file and shared: scenes built again for every match asked for the same
  // pictures (decoding them was a tenth of a headless run), and a copy per user had each picture
  // in memory and on the GPU many times over. The cache stops growing at a bound.
  constexpr size_t kCacheBytes = 48u << 20;
  static std::unordered_map<std::string, std::shared_ptr<Texture>> loaded;
  // Past the bound, a picture still held by someone is shared all the same.
  static std::unordered_map<std::string, std::weak_ptr<Texture>> held;
  static size_t cachedBytes = 0;
  const std::string path = Application::assetsPath() + "/" + relativePath;
  std::shared_ptr<Texture> known;
  if (auto it = loaded.find(path); it != loaded.end()) known = it->second;
  LetGoOfUnheldPictures(loaded);
  if (known) {
    // Never drawn since it let go: decoded now, while the scene loads, not in the frame that
    // first draws it.
    if (!ReadsSizeOnly() && !known->gpuHandle) known->pixels();
    return known;
  }
  if (auto it = held.find(path); it != held.end())
    if (std::shared_ptr<Texture> alive = it->second.lock()) return alive;
  std::shared_ptr<Texture> texture;
  if (ReadsSizeOnly()) {
    int w = 0, h = 0;
    if (!Bitmap::ReadPngSize(path, w, h)) return nullptr;
    texture = std::shared_ptr<Texture>(new Texture(w, h, path));
  } else {
    std::optional<Bitmap> img = Bitmap::LoadPng(path);
    if (!img) return nullptr;
    texture = std::make_shared<Texture>(img->width, img->height, std::move(img->rgba));
    texture->sourcePath_ = path;
  }
  // What the cache holds in memory: nothing for a picture not read yet.
  if (cachedBytes + texture->pixels_.size() <= kCacheBytes) {
    cachedBytes += texture->pixels_.size();
    loaded.emplace(path, texture);
  } else {
    held[path] = texture;
  }
  return texture;
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& relativePath, PixelChange change) {
  std::shared_ptr<Texture> file = LoadPng(relativePath);
  if (!file) return nullptr;
  std::shared_ptr<Texture> changed(new Texture(file->width_, file->height_, file->sourcePath_));
  changed->change_ = change;
  if (!ReadsSizeOnly()) {
    changed->pixels_ = file->pixels();
    changed->released_ = false;
    change(changed->width_, changed->height_, changed->pixels_);
  }
  return changed;
}

std::shared_ptr<Texture> Texture::Painted(int width, int height, Painter paint) {
  std::shared_ptr<Texture> texture(new Texture(width, height, std::string()));
  texture->paint_ = std::move(paint);
  if (!ReadsSizeOnly()) texture->pixels();
  return texture;
}

std::shared_ptr<Texture> Texture::White() {
  static std::shared_ptr<Texture> white = std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
  return white;
}

void Overlay::Submit(const DrawList2D* list) {
  if (list) g_overlay.push_back(list);
}
void Overlay::Withdraw(const DrawList2D* list) { std::erase(g_overlay, list); }
const std::vector<const DrawList2D*>& Overlay::Lists() { return g_overlay; }
void Overlay::Clear() { g_overlay.clear(); }

}  // namespace engine
