#pragma once
// A sprite: a rectangle of a texture, with 9-slice borders. Rectangles and borders are in
// texture pixels; rows count from the first stored row (the top of the image).
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;                  // x, y from the top-left corner of the texture
  Vector4 border{0, 0, 0, 0};  // left, bottom, right, top
  float pixelsPerUnit = 100;   // 100 texture pixels per 100 canvas units by default

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vector4 border = Vector4(0));
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector4 border = Vector4(0));

  // Texture coordinates of a point given as a fraction of the sprite (0, 0 bottom-left).
  Vector2 UV(Vector2 fraction) const;
  float aspect() const { return rect.height > 0 ? rect.width / rect.height : 1.0f; }
};

}  // namespace engine
