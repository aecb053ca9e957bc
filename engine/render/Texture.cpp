#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Bitmap.h"

namespace engine {
namespace {
uint64_t g_nextTextureId = 0;
std::vector<const DrawList2D*> g_overlay;
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(std::move(rgba)), id_(++g_nextTextureId) {
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4, 255);
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& relativePath) {
  std::optional<Bitmap> img = Bitmap::LoadPng(Application::assetsPath() + "/" + relativePath);
  if (!img) return nullptr;
  return std::make_shared<Texture>(img->width, img->height, std::move(img->rgba));
}

std::shared_ptr<Texture> Texture::White() {
  static std::shared_ptr<Texture> white = std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
  return white;
}

void Overlay::Submit(const DrawList2D* list) {
  if (list) g_overlay.push_back(list);
}
const std::vector<const DrawList2D*>& Overlay::Lists() { return g_overlay; }
void Overlay::Clear() { g_overlay.clear(); }

}  // namespace engine
