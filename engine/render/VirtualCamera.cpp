/*
 * Works out where a virtual camera should be and eases its state towards that. Wanted computes the
 * ideal position, rotation and lens from the follow and look-at targets, fitting a target group by
 * distance or by field of view. UpdateState blends the stored state towards the result.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/TargetGroup.h"

namespace engine {
namespace {
unsigned long long g_activations = 0;

// Share of a gap closed in dt when 99% closes in `seconds`.
float DampFactor(float dt, float seconds) {
  if (seconds <= 0 || dt <= 0) return 1.0f;
  return 1.0f - std::pow(0.01f, dt / seconds);
}

TargetGroup* GroupOf(const Ref<SceneObject>& o) {
  SceneObject* obj = o.Get();
  TargetGroup* g = obj ? obj->GetComponent<TargetGroup>() : nullptr;
  return g && !g->IsEmpty() ? g : nullptr;
}

// The reference must be live. A group with no counted member falls back to its object's own
// position.
Vector3 TargetPoint(const Ref<SceneObject>& o) {
  if (TargetGroup* g = GroupOf(o)) return g->Center();
  return o->transform().position();
}
}  // namespace

void VirtualCamera::OnEnable() {
  // Each enabling takes a higher number, so the camera enabled last has the highest.
  activationOrder_ = ++g_activations;
  RenderComponent<VirtualCamera>::OnEnable();
}

void VirtualCamera::SetFollow(Transform* target) { follow_ = target ? Ref<SceneObject>(&target->Object()) : Ref<SceneObject>(); }
Transform* VirtualCamera::follow() const { return follow_ ? &follow_->transform() : nullptr; }
void VirtualCamera::SetLookAt(Transform* target) { lookAt_ = target ? Ref<SceneObject>(&target->Object()) : Ref<SceneObject>(); }
Transform* VirtualCamera::lookAt() const { return lookAt_ ? &lookAt_->transform() : nullptr; }

CameraState VirtualCamera::Wanted(float aspect) const {
  CameraState s;
  s.fieldOfView = fieldOfView;
  s.nearClipPlane = nearClipPlane;
  s.farClipPlane = farClipPlane;
  s.position = follow_ ? TargetPoint(follow_) + followOffset : transform().position();
  s.rotation = transform().rotation();
  if (!lookAt_) return s;

  // A group aimed at gives its member spheres once, for the aim and for the framing below.
  TargetGroup* group = GroupOf(lookAt_);
  std::vector<BoundingSphere> spheres;
  if (group) spheres = group->MemberSpheres();
  Vector3 aim = (group ? group->SphereAround(spheres).center : lookAt_->transform().position()) + lookAtOffset;
  Vector3 dir = aim - s.position;
  // With the camera on the aim point there is no direction to normalize, so the object's own
  // forward is used.
  dir = glm::length(dir) > 1e-5f ? glm::normalize(dir) : transform().forward();
  s.rotation = LookRotation(dir);
  if (!group || groupFraming == GroupFraming::None) return s;

  // Fit every member sphere inside the frustum shrunk by the framing share, measured in the
  // camera's own axes around the aim point: x right, y up, z along the view.
  float share = Clamp(groupFramingSize, 0.01f, 1.0f);
  float a = aspect > 0 ? aspect : 1.0f;
  float tanV = std::tan(Clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * kDeg2Rad) * share;
  float tanH = tanV * a;
  Quaternion toView = glm::inverse(s.rotation);
  if (groupFraming == GroupFraming::Dolly) {
    float d = minDistance;
    for (const BoundingSphere& m : spheres) {
      Vector3 l = toView * (m.center - aim);
      // A member beyond the aim point (positive l.z) needs less distance. Offset 3 plus radius 1
      // with tanH 0.5 needs depth 8; at l.z = 2 that leaves a distance of 6.
      d = std::max({d, (std::abs(l.x) + m.radius) / tanH - l.z, (std::abs(l.y) + m.radius) / tanV - l.z});
    }
    s.position = aim - dir * std::min(d, maxDistance);
  } else {
    float along = glm::length(aim - s.position);
    float need = 0;
    for (const BoundingSphere& m : spheres) {
      Vector3 l = toView * (m.center - aim);
      float depth = along + l.z;
      if (depth <= 1e-3f) continue;  // behind the camera: no lens can take it in
      // `need` is the tangent of half the vertical angle, hence the division of the horizontal
      // part by the aspect. A reach of 2 at depth 4 gives 0.5; with a share of 0.5 that becomes
      // atan(1), a 90 degree view.
      need = std::max({need, (std::abs(l.y) + m.radius) / depth, (std::abs(l.x) + m.radius) / depth / a});
    }
    s.fieldOfView = Clamp(2 * std::atan(need / share) * kRad2Deg, minFieldOfView, maxFieldOfView);
  }
  return s;
}

void VirtualCamera::UpdateState(float dt, float aspect) {
  CameraState wanted = Wanted(aspect);
  // The first update takes the wanted state whole, as there is nothing to ease from.
  if (!hasState_) {
    state_ = wanted;
    hasState_ = true;
    return;
  }
  float p = DampFactor(dt, positionDamping), a = DampFactor(dt, aimDamping);
  // Starting from `wanted` makes the clip planes change at once; only position, rotation and field
  // of view are eased.
  CameraState next = wanted;
  next.position = glm::mix(state_.position, wanted.position, p);
  next.rotation = glm::slerp(state_.rotation, wanted.rotation, a);
  next.fieldOfView = LerpUnclamped(state_.fieldOfView, wanted.fieldOfView, a);
  state_ = next;
}

}  // namespace engine
