#pragma once
// The versus screen's 3D stand: the opponent's model turns on its pedestal, and the camera
// that shows it is on only while the screen is up.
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
  float degreesPerSecond = 28;

  void Update() override;
};
