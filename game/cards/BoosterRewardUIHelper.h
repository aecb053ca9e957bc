#pragma once
// Lays out the reward row: up to `_maxSlotsPerScreen` cards show large side by side; more
// (a box's openings) go into a grid of smaller cards, five to a row, that fits the screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

class BoosterRewardUIHelper : public engine::Component {
 public:
  int _maxSlotsPerScreen = 3;
  int _columns = 5;
  engine::Vector2 _largeSize{300, 417};
  engine::Vector2 _smallSize{180, 250};
  float _gap = 20;
  std::vector<engine::RectTransform*> _slots;  // the slots' containers, in order

  void AdjustContentPanel(int slotsEnabled);
  bool WantsUpdate() const override { return false; }
};
