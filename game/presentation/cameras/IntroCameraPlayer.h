#pragma once
// An intro effect on a second camera: after a short freeze it flies from its own pose into the
// main camera's pose, then switches itself off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Ease.h"
#include "engine/ui/Tween.h"
#include "game/framework/utilities/GeneralUtilities.h"

namespace engine {
class Camera;
}

class IntroCameraPlayer : public engine::Component {
 public:
  using Action = Tarnel::Utilities::GeneralUtilities::Action;
  static inline IntroCameraPlayer* instance = nullptr;

  float freezeTime = 0.5f;
  float introTime = 1.5f;
  engine::Ease ease = engine::Ease::OutQuad;
  engine::Ref<engine::Camera> myCamera;
  engine::Ref<engine::Camera> mainCamera;  // the brain's camera; Camera::main() when left unset

  static void Play(Action callback);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void Fly(Action callback);
  void Land(Action callback);
  engine::Tween move_, turn_;
};
