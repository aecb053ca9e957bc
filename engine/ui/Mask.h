#pragma once
// Clips everything below the object to its rectangle (a scissor rectangle in the draw
// commands); touches outside it do not reach the clipped children either.
#include "engine/core/Component.h"

namespace engine {

class Mask : public Component {
 public:
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace engine
