#pragma once
// A camera pose the brain can make live: the enabled virtual camera with the highest priority
// wins (the one enabled last among equals). It follows a target at an offset and looks at a
// target; when the look-at target carries a TargetGroup, it aims at the group's centre and
// keeps every member (with its radius) in view by moving along its view line (dolly) or by
// changing its field of view (zoom).
#include "engine/render/CameraState.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class TargetGroup;

enum class GroupFraming { None, Dolly, Zoom };

class VirtualCamera : public RenderComponent<VirtualCamera> {
 public:
  int priority = 10;
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  // Without a follow target the camera stands at its own transform; without a look-at target
  // it keeps its transform's rotation.
  void SetFollow(Transform* target);
  Transform* follow() const;
  Vector3 followOffset{0, 0, 0};  // world space, from the follow target
  void SetLookAt(Transform* target);
  Transform* lookAt() const;
  Vector3 lookAtOffset{0, 0, 0};
  // Seconds to close 99% of a gap to the wanted pose; 0 keeps up exactly.
  float positionDamping = 0;
  float aimDamping = 0;

  GroupFraming groupFraming = GroupFraming::Dolly;
  float groupFramingSize = 0.8f;  // share of the view, across and up, the group may fill
  float minDistance = 1, maxDistance = 200;
  float minFieldOfView = 5, maxFieldOfView = 100;

  const CameraState& state() const { return state_; }
  // The pose for this frame; the brain calls it on the live camera.
  void UpdateState(float dt, float aspect);
  // Drops damping history: the next update lands on the wanted pose at once.
  void Snap() { hasState_ = false; }
  unsigned long long activationOrder() const { return activationOrder_; }

  void OnEnable() override;

 private:
  CameraState Wanted(float aspect) const;
  Ref<SceneObject> follow_, lookAt_;
  CameraState state_;
  bool hasState_ = false;
  unsigned long long activationOrder_ = 0;
};

}  // namespace engine
