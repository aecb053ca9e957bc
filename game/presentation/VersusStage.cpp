#include "game/presentation/VersusStage.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIView.h"

void VersusStage::Update() {
  bool up = screen && screen->state() != engine::ViewState::Hidden;
  if (engine::Camera* cam = stageCamera.Get(); cam && cam->enabled() != up) cam->SetEnabled(up);
  if (!up || !turntable) return;
  engine::Transform& t = turntable->transform();
  t.SetLocalRotation(engine::EulerDegrees(0, degreesPerSecond * engine::Time::unscaledDeltaTime(), 0) * t.localRotation());
}
