#pragma once
// The sun: one directional light shining along its transform's forward. With several enabled,
// the brightest one lights the scene.
#include "engine/core/Math.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class Light : public RenderComponent<Light> {
 public:
  Color color{1, 0.96f, 0.88f, 1};
  float intensity = 1;
  bool shadows = true;
  float shadowStrength = 0.6f;  // 0: no darkening, 1: black

  Vector3 direction() const;  // unit vector the light travels along
  // The light that lights the scene now, or null.
  static Light* Active();
};

}  // namespace engine
