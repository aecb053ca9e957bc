#pragma once
// The splash's spinner: turns its transform clockwise about the view axis.
#include "engine/core/Component.h"

namespace Tarnel {

class LoadingCircleAnimation : public engine::Component {
 public:
  float duration = 1;  // turns per second

  void Update() override;
};

}  // namespace Tarnel
