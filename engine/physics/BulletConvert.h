// Conversions between the engine's GLM types and Bullet's; used only inside
// engine/physics so that no other code depends on Bullet.
#pragma once
#include <btBulletDynamicsCommon.h>

#include "engine/core/MathUtil.h"

namespace eng::bt {

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 ToGlm(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat ToGlm(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vec3 Position(const btTransform& t) { return ToGlm(t.getOrigin()); }
inline Quat Rotation(const btTransform& t) { return glm::normalize(ToGlm(t.getRotation())); }

}  // namespace eng::bt
