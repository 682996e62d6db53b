#pragma once
// Builds the Bullet shape of a collider at a given world scale.
#include <btBulletDynamicsCommon.h>

#include "platform/math/vector3.h"
#include "platform/physics/bullet/records.h"

namespace wk::physics_detail {

// An empty shape (no mesh or heightfield yet) leaves ShapeData::shape null.
ShapeData BuildShape(const Collider& collider, Vector3 lossyScale);

}  // namespace wk::physics_detail
