#pragma once
// The Showcase's procedural textures. They use their own hash, not engine::Random, so building
// the scene never shifts the game's random sequence.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace netkick::scenes {

class ShowcaseTextures {
 public:
  static std::shared_ptr<engine::Texture> Sand();  // grain and ripples, tiles seamlessly
  static std::shared_ptr<engine::Texture> Net();   // knotted mesh with open holes, tiles
  // Curved panels in two colours with white seams, wrapped around a sphere's u/v.
  static std::shared_ptr<engine::Texture> Ball(engine::Color primary, engine::Color secondary);
  // `count` bands alternating between two colours along u.
  static std::shared_ptr<engine::Texture> Stripes(engine::Color a, engine::Color b, int count);
};

}  // namespace netkick::scenes
