#pragma once
// The versus screen's 3D stand: the opponent's model faces the camera on its pedestal, swaying a
// little so it reads as alive, and the camera that shows it is on only while the screen is up.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class UIView;
}  // namespace engine

class VersusStage : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> turntable;
  engine::Ref<engine::Camera> stageCamera;
  engine::Ref<engine::UIView> screen;
  // The yaw that faces the stage camera, and the sway either side of it.
  float facingYaw = 180;
  float swayDegrees = 14;
  float swayPeriod = 5;

  void Update() override;

 private:
  float swayTime_ = 0;
};
