#pragma once
// Conversions between engine math and Bullet math. Both use the same component layout and the
// same quaternion product, so the mapping is the identity on components.
#include <btBulletDynamicsCommon.h>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace wk::physics_detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 ToWk(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion ToWk(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(Vector3 position, Quaternion rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

}  // namespace wk::physics_detail
