#include "game/framework/boot/SplashLogo.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace Tarnel {

void SplashLogo::Start() { SetOpacity(0); }

void SplashLogo::SetOpacity(float alpha) {
  if (canvas) canvas->SetAlpha(alpha);
}

engine::Routine SplashLogo::Run() {
  // A zero fade would never advance t: it counts as done at once.
  const float fade = fadeDuration > 0 ? fadeDuration : 0;
  for (float t = 0; t < 1 && fade > 0; t += engine::Time::deltaTime() / fade) {
    SetOpacity(t);
    co_await engine::Wait::NextFrame{};
  }
  // Held at full view: the fade's last step lands just short of 1.
  SetOpacity(1);
  co_await engine::Wait::Seconds(duration);
  for (float t = 0; t < 1 && fade > 0; t += engine::Time::deltaTime() / fade) {
    SetOpacity(1 - t);
    co_await engine::Wait::NextFrame{};
  }
  SetOpacity(0);
}

}  // namespace Tarnel
