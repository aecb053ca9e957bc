#pragma once
// The credits animation: the credits text climbs through its window on real time (the menu
// may be paused underneath) and starts over from the bottom each time it is played.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Tween.h"

namespace engine {
class RectTransform;
}

class CreditsRoll : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> content;
  float startY = -900;  // anchored y where the roll begins and ends
  float endY = 900;
  float duration = 12;

  void Restart();
  void OnDisable() override { tween_.Kill(); }
  bool WantsUpdate() const override { return false; }

 private:
  engine::Tween tween_;
};
