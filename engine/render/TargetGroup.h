#pragma once
// A set of transforms a virtual camera keeps in view. Each member has a weight (0 leaves it out,
// 1 counts it fully; more than 1 pulls the group's centre harder) and a radius that must stay
// visible around it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct BoundingSphere {
  Vector3 center{0};
  float radius = 0;
};

class TargetGroup : public Component {
 public:
  enum class PositionMode { GroupCenter, GroupAverage };
  struct Member {
    Ref<SceneObject> object;
    float weight = 1;
    float radius = 1;
  };

  PositionMode positionMode = PositionMode::GroupCenter;

  // Adding a transform that is already a member updates its weight and radius.
  void AddMember(Transform* target, float weight, float radius);
  void RemoveMember(Transform* target);
  int FindMember(const Transform* target) const;  // -1 when absent
  const std::vector<Member>& members() const { return members_; }
  // No member alive with a weight above zero.
  bool IsEmpty() const;
  // Each counted member as a sphere; a member of weight below 1 is drawn towards the
  // weighted average of the members and its radius shrinks with its weight.
  std::vector<BoundingSphere> MemberSpheres() const;
  // The sphere around every counted member (their radii included), or the group object's
  // own position with radius 0 when empty.
  BoundingSphere Sphere() const { return SphereAround(MemberSpheres()); }
  // The same from member spheres already made (MemberSpheres), for a caller that needs both.
  BoundingSphere SphereAround(const std::vector<BoundingSphere>& spheres) const;
  Vector3 Center() const { return Sphere().center; }

  bool WantsUpdate() const override { return false; }

 private:
  std::vector<Member> members_;
};

}  // namespace engine
