#include "game/framework/ui/Pictures.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

std::shared_ptr<engine::Sprite> LoadPicture(const std::string& relativePath) {
  if (relativePath.empty()) return nullptr;
  auto texture = engine::Texture::LoadPng(relativePath);
  return texture ? engine::Sprite::Create(texture) : nullptr;
}

namespace {
void CutToDisc(int w, int h, std::vector<uint8_t>& px) {
  if (px.size() < static_cast<size_t>(w) * h * 4) return;
  const float cx = 0.5f * w, cy = 0.5f * h, radius = 0.5f * std::min(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      const float keep = std::clamp(radius - d, 0.0f, 1.0f);
      uint8_t& a = px[(static_cast<size_t>(y) * w + x) * 4 + 3];
      a = static_cast<uint8_t>(std::lround(a * keep));
    }
}
}  // namespace

std::shared_ptr<engine::Sprite> LoadRoundPicture(const std::string& relativePath) {
  if (relativePath.empty()) return nullptr;
  // Cut once per picture and kept: the end, ladder and menu screens ask for the same portraits
  // and flags at every match, and decoding them again cost whole frames.
  static std::map<std::string, std::shared_ptr<engine::Sprite>> cut;
  if (auto it = cut.find(relativePath); it != cut.end()) return it->second;
  // Its own texture (the file's is shared with the square pictures), cut as it is read.
  auto texture = engine::Texture::LoadPng(relativePath, &CutToDisc);
  if (!texture) return nullptr;
  auto sprite = engine::Sprite::Create(texture);
  cut.emplace(relativePath, sprite);
  return sprite;
}
