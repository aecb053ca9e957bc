#include "game/presentation/VersusStage.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIView.h"

void VersusStage::Update() {
  bool up = screen && screen->state() != engine::ViewState::Hidden;
  if (engine::Camera* cam = stageCamera.Get(); cam && cam->enabled() != up) cam->SetEnabled(up);
  if (!up || !turntable) return;
  // A full turn showed the opponent side-on and from behind half the time; a sway keeps the face
  // towards the player.
  swayTime_ = std::fmod(swayTime_ + engine::Time::unscaledDeltaTime(), swayPeriod);
  float yaw = facingYaw + swayDegrees * std::sin(2 * std::numbers::pi_v<float> * swayTime_ / swayPeriod);
  turntable->transform().SetLocalEulerAngles({0, yaw, 0});
}
