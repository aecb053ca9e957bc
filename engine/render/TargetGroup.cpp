/*
 * Keeps a weighted list of scene objects and reduces it to one sphere for a camera to frame.
 * MemberSpheres turns the live members of positive weight into spheres, and SphereAround encloses
 * those. Destroyed objects stay listed but are skipped in every calculation.
 */
#include "engine/render/TargetGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Bounds.h"

namespace engine {

void TargetGroup::AddMember(Transform* target, float weight, float radius) {
  if (!target) return;
  int i = FindMember(target);
  if (i >= 0) {
    members_[i].weight = weight;
    members_[i].radius = radius;
    return;
  }
  members_.push_back({Ref<SceneObject>(&target->Object()), weight, radius});
}

void TargetGroup::RemoveMember(Transform* target) {
  int i = FindMember(target);
  if (i >= 0) members_.erase(members_.begin() + i);
}

int TargetGroup::FindMember(const Transform* target) const {
  if (!target) return -1;
  for (size_t i = 0; i < members_.size(); ++i)
    if (members_[i].object.Get() == &target->Object()) return static_cast<int>(i);
  return -1;
}

bool TargetGroup::IsEmpty() const {
  return std::none_of(members_.begin(), members_.end(), [](const Member& m) { return m.object && m.weight > 0; });
}

// Weight 1 at x = 0 and weight 0.5 at x = 6 average to x = 2; the second sphere then sits at x = 4
// with half its radius, so a member fading in or out moves the framing gradually.
std::vector<BoundingSphere> TargetGroup::MemberSpheres() const {
  std::vector<BoundingSphere> out;
  Vector3 sum(0);
  float weights = 0;
  for (const Member& m : members_)
    if (SceneObject* o = m.object.Get(); o && m.weight > 0) {
      sum += o->transform().position() * m.weight;
      weights += m.weight;
    }
  if (weights <= 0) return out;
  Vector3 average = sum / weights;
  for (const Member& m : members_)
    if (SceneObject* o = m.object.Get(); o && m.weight > 0) {
      // Weights above 1 pull the average but must not push a sphere past its object or enlarge it.
      float w = std::min(1.0f, m.weight);
      out.push_back({glm::mix(average, o->transform().position(), w), std::max(0.0f, m.radius) * w});
    }
  return out;
}

// The spheres must come from the current members: the average mode goes back to the members for
// their weights, and a non-empty list is what keeps that sum above zero.
BoundingSphere TargetGroup::SphereAround(const std::vector<BoundingSphere>& spheres) const {
  if (spheres.empty()) return {transform().position(), 0.0f};
  Vector3 center(0);
  if (positionMode == PositionMode::GroupCenter) {
    Bounds box;
    for (const BoundingSphere& s : spheres) {
      box.Encapsulate(s.center - Vector3(s.radius));
      box.Encapsulate(s.center + Vector3(s.radius));
    }
    // Radii count too: x = 0 with radius 1 and x = 10 with radius 3 span -1 to 13, so the centre
    // is 6 and the radius 7.
    center = box.center();
  } else {
    float weights = 0;
    for (const Member& m : members_)
      if (SceneObject* o = m.object.Get(); o && m.weight > 0) {
        center += o->transform().position() * m.weight;
        weights += m.weight;
      }
    center /= weights;
  }
  float radius = 0;
  for (const BoundingSphere& s : spheres) radius = std::max(radius, glm::length(s.center - center) + s.radius);
  return {center, radius};
}

}  // namespace engine
