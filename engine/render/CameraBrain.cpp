/*
 * Drives the real camera from the virtual cameras. Each ManualUpdate picks the live one, starts a
 * blend if it changed, updates its state, mixes that with the saved starting view and writes the
 * result to the transform and lens. The last result stays in state_, which is where the next blend
 * begins.
 */
#include "engine/render/CameraBrain.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

float CameraBlend::Evaluate(BlendCurve curve, float t) {
  t = Clamp01(t);
  switch (curve) {
    case BlendCurve::Cut: return 1.0f;
    case BlendCurve::Linear: return t;
    case BlendCurve::EaseIn: return t * t;
    case BlendCurve::EaseOut: return 1 - (1 - t) * (1 - t);
    // Starts and ends with zero slope: t = 0.25 gives 0.0625 * 2.5 = 0.15625, and t = 0.5 gives
    // 0.5.
    case BlendCurve::EaseInOut: return t * t * (3 - 2 * t);
  }
  return t;
}

VirtualCamera* CameraBrain::activeVirtualCamera() const { return live_.Get(); }

float CameraBrain::blendProgress() const {
  if (!blending_ || blend_.duration <= 0) return 1.0f;
  return Clamp01(elapsed_ / blend_.duration);
}

float CameraBrain::blendWeight() const { return blending_ ? CameraBlend::Evaluate(blend_.curve, blendProgress()) : 1.0f; }

VirtualCamera* CameraBrain::PickLive() {
  RenderSystem* rs = RenderSystem::Find();
  if (!rs) return nullptr;
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : rs->registry<VirtualCamera>().items()) {
    if (!v->isActiveAndEnabled()) continue;
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->activationOrder() > best->activationOrder()))
      best = v;
  }
  return best;
}

void CameraBrain::ManualUpdate(float dt) {
  Camera* camera = GetComponent<Camera>();
  VirtualCamera* next = PickLive();
  VirtualCamera* previous = live_.Get();
  bool switched = next != previous;
  if (switched) {
    live_ = next;
    if (next) {
      next->Snap();
      // Without an earlier result there is no view to blend from, so the first live camera cuts
      // in.
      bool blend = hasState_ && defaultBlend.curve != BlendCurve::Cut && defaultBlend.duration > 0;
      blending_ = blend;
      if (blend) {
        from_ = state_;
        // Copied, so changing defaultBlend later does not disturb the running blend.
        blend_ = defaultBlend;
        elapsed_ = 0;
      }
    }
    cameraActivated(next, previous);
    next = live_.Get();  // a listener may have switched again
  }
  // state_ and hasState_ survive this return, so a camera that goes live later can still blend
  // from the last pose.
  if (!next) return;  // nothing live: the camera keeps its last pose

  next->UpdateState(dt, camera ? camera->aspect() : 1.0f);
  // No time is added on the frame of the switch, so a new blend first shows its starting view at
  // weight 0.
  if (blending_ && !switched) {
    elapsed_ += dt;
    // Summed frame times fall a hair short of the total; do not leave a last sliver frame.
    if (elapsed_ >= blend_.duration - 1e-4f) blending_ = false;
  }
  state_ = blending_ ? CameraState::Lerp(from_, next->state(), blendWeight()) : next->state();
  hasState_ = true;

  transform().SetPositionAndRotation(state_.position, state_.rotation);
  if (camera) {
    camera->fieldOfView = state_.fieldOfView;
    camera->nearClipPlane = state_.nearClipPlane;
    camera->farClipPlane = state_.farClipPlane;
  }
}

}  // namespace engine
