#pragma once
// One logo of the splash: fades in, holds, fades out, through its own opacity group.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
}

namespace Tarnel {

class SplashLogo : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> canvas;
  float fadeDuration = 1;
  float duration = 2;  // seconds of game time held at full view

  void Start() override;
  bool WantsUpdate() const override { return false; }
  // Runs on whichever component awaits it (the splash controller), not on the logo.
  engine::Routine Run();

 private:
  void SetOpacity(float alpha);
};

}  // namespace Tarnel
