#pragma once
// The look of one praise message: it springs up when switched on, holds, rises a little while
// it fades, and switches itself off.
#include "engine/core/Component.h"
#include "engine/ui/Tween.h"

namespace engine {
class CanvasGroup;
}

class FeedbackPop : public engine::Component {
 public:
  float popTime = 0.22f;
  float holdTime = 0.55f;
  float fadeTime = 0.35f;
  float rise = 60;  // canvas units over the fade

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Tween sequence_;
  engine::Vector2 rest_{0, 0};
  bool restKnown_ = false;
};
