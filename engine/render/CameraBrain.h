#pragma once
// Sits on the real camera: every frame (after LateUpdate) it picks the live virtual camera and
// moves the camera there, blending from the previous view with the default blend. The blend
// is read when the live camera changes, so a caller sets defaultBlend and then switches.
// A switch during a blend starts the new blend from wherever the view is at that moment.
#include "engine/core/Delegate.h"
#include "engine/render/CameraState.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class VirtualCamera;

class CameraBrain : public RenderComponent<CameraBrain> {
 public:
  CameraBlend defaultBlend;
  bool ignoreTimeScale = false;

  // (new live camera, previous live camera or null)
  Event<VirtualCamera*, VirtualCamera*> cameraActivated;

  VirtualCamera* activeVirtualCamera() const;
  bool isBlending() const { return blending_; }
  float blendProgress() const;  // share of the blend's duration gone, 1 when not blending
  float blendWeight() const;    // the blend curve at that progress
  const CameraBlend& activeBlend() const { return blend_; }
  const CameraState& state() const { return state_; }

  // The enabled virtual camera with the highest priority, latest enabled among equals.
  static VirtualCamera* PickLive();
  // Called by the render system once per frame with the frame time.
  void ManualUpdate(float dt);

 private:
  Ref<VirtualCamera> live_;
  CameraState state_, from_;
  CameraBlend blend_{BlendCurve::Cut, 0};
  float elapsed_ = 0;
  bool blending_ = false;
  bool hasState_ = false;
};

}  // namespace engine
