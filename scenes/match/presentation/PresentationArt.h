#pragma once
// Pictures the match screens draw in code: the curtain's folds, the champion's sunburst, a
// vertical two-colour gradient, the ball badge on the curtain. Made once and shared.
#include <memory>

#include "engine/core/Math.h"

namespace engine {
struct Sprite;
}

namespace netkick::scenes {

class PresentationArt {
 public:
  // Soft vertical folds, light to shadow, across the width; tinted by the image colour.
  static std::shared_ptr<engine::Sprite> CurtainFolds();
  // White rays from the centre, fading out towards the edge.
  static std::shared_ptr<engine::Sprite> Sunburst();
  // From `bottom` at the bottom row to `top` at the top row.
  static std::shared_ptr<engine::Sprite> Gradient(engine::Color bottom, engine::Color top);
  // A white ball with seams, for the curtain's badge.
  static std::shared_ptr<engine::Sprite> Ball();
  // A head-and-shoulders silhouette (white, tinted by the image colour), for a portrait that
  // has no picture of its own.
  static std::shared_ptr<engine::Sprite> Silhouette();
  // A ribbon banner with folded ends (white, tinted by the image colour).
  static std::shared_ptr<engine::Sprite> Ribbon();
};

}  // namespace netkick::scenes
