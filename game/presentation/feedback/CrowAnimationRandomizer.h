#pragma once
// A crowd figure in the stands: when its scene starts it picks one of five animations, so the
// crowd never moves as one.
#include "engine/core/Component.h"

class CrowAnimationRandomizer : public engine::Component {
 public:
  static constexpr int kAnimationCount = 5;  // triggers "0" to "4"
  void Start() override;
  bool WantsUpdate() const override { return false; }
};
