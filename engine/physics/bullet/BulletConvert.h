/*
 * Copies components straight across between the two libraries' vector, rotation and pose types,
 * with no change of axes or scale.
 */
#pragma once
// Engine maths <-> Bullet maths. Internal to engine/physics.
#include <LinearMath/btTransform.h>

#include "engine/core/Math.h"

namespace engine::phys {

inline btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBt(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
// The engine's constructor takes w first while Bullet's takes it last, hence the different order.
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace engine::phys
