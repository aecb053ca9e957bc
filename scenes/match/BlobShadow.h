#pragma once
// A soft dark disc on the sand under its object, which the ball keeps above itself: it stays
// on the ground, and grows smaller and fainter as the ball rises.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace netkick::scenes {

class BlobShadow : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> disc;
  float groundHeight = 0;
  float size = 0.5f;
  float fadeHeight = 8;  // at this height above the sand the shadow is at its smallest and faintest
  float alpha = 0.45f;

  void LateUpdate() override;
};

}  // namespace netkick::scenes
