#pragma once
// The match courts' procedural textures: mown grass, a hard court's fine grit, clay with its
// brushed streaks, and stand crowds as rows of coloured heads. They draw from their own hash,
// never from engine::Random, so building a court does not shift a match's random sequence.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "scenes/match/MatchSceneVariant.h"

namespace netkick::scenes {

class MatchSceneTextures {
 public:
  // Near white, for the surface colour to tint; tiles seamlessly.
  static std::shared_ptr<engine::Texture> Surface(SurfaceTexture kind);
  // One row of spectators on a dark stand, `density` of the seats taken, in the given shirt colours.
  static std::shared_ptr<engine::Texture> Crowd(const std::vector<engine::Color>& shirts, float density, int seed);
};

}  // namespace netkick::scenes
