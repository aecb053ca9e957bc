#pragma once
// Sprites drawn in code: anti-aliased rounded panels (9-sliced, so one small texture serves
// every panel size), discs and rings. Cached by shape, so every caller shares one texture.
#include <memory>

#include "engine/ui/Sprite.h"

namespace engine {

class SpriteFactory {
 public:
  // A white rounded rectangle with corner radius `radius` pixels, bordered for slicing.
  static std::shared_ptr<Sprite> RoundedRect(int radius);
  // A white rounded outline of `thickness` pixels, bordered for slicing.
  static std::shared_ptr<Sprite> RoundedOutline(int radius, int thickness);
  // A white disc of `diameter` pixels.
  static std::shared_ptr<Sprite> Circle(int diameter);
  // A vertical white-to-transparent gradient, for sheens and shadows.
  static std::shared_ptr<Sprite> VerticalGradient(int height);
};

}  // namespace engine
