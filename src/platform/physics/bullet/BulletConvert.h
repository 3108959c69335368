// Conversions between the engine's math types and Bullet's. Internal to the
// physics module: only its own .cpp files include Bullet.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/physics/PhysicsTypes.h"

namespace tg {

inline btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }

inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline Pose FromBt(const btTransform& t) { return Pose{FromBt(t.getOrigin()), FromBt(t.getRotation())}; }

inline bool IsIdentity(const Pose& p) { return p.position == Vec3(0) && p.rotation == kIdentity; }

inline bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(const Pose& p) {
  return IsFinite(p.position) && std::isfinite(p.rotation.x) && std::isfinite(p.rotation.y) &&
         std::isfinite(p.rotation.z) && std::isfinite(p.rotation.w);
}
// The pose with a unit rotation (identity for a zero quaternion).
inline Pose Normalised(Pose p) {
  const float len = glm::length(p.rotation);
  p.rotation = len > 0 ? p.rotation / len : kIdentity;
  return p;
}

}  // namespace tg
