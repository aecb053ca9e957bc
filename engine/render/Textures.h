#pragma once
// Small procedural textures the engine's effects use by default.
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

class Textures {
 public:
  // White with a round, soft-edged alpha: particles, glows, blob shadows.
  static std::shared_ptr<Texture> SoftDot();
};

}  // namespace engine
