/*
 * Builds sprites over shared textures and maps points on them to texture coordinates.
 */
#include "engine/ui/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector4 border) {
  if (!texture) return nullptr;
  // The size is read before the texture is moved away below.
  Rect r(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return Create(std::move(texture), r, border);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector4 border) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(texture);
  s->rect = rect;
  s->border = border;
  return s;
}

// A 64 by 64 rect at the origin of a 128 by 128 texture maps (0, 0) to (0, 0.5).
Vector2 Sprite::UV(Vector2 f) const {
  float w = texture ? static_cast<float>(texture->width()) : 1.0f;
  float h = texture ? static_cast<float>(texture->height()) : 1.0f;
  // Fraction y = 0 is the sprite's bottom edge, the last of its rows.
  return Vector2((rect.x + f.x * rect.width) / w, (rect.y + (1.0f - f.y) * rect.height) / h);
}

}  // namespace engine
