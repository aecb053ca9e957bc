/*
 * Turns a PNG path into a new sprite; an empty path or failed load gives null.
 */
#include "game/presentation/Pictures.h"

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

std::shared_ptr<engine::Sprite> LoadPicture(const std::string& relativePath) {
  if (relativePath.empty()) return nullptr;
  auto texture = engine::Texture::LoadPng(relativePath);
  return texture ? engine::Sprite::Create(texture) : nullptr;
}
