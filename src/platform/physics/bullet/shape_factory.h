#pragma once
// Builds the Bullet shape of a collider at a given world scale, and answers whether a point lies
// inside a built shape (a ray that starts inside a collider does not hit it).
#include <btBulletDynamicsCommon.h>

#include "platform/math/vector3.h"
#include "platform/physics/bullet/records.h"

namespace wk::physics_detail {

// An empty shape (no mesh or heightfield yet) leaves ShapeData::shape null.
ShapeData BuildShape(const Collider& collider, Vector3 lossyScale);

// `shapeWorld` is the pose of the shape itself (the collider's pose times ShapeData::offset).
bool ShapeContainsPoint(const Collider& collider, const btCollisionShape& shape, const btTransform& shapeWorld,
                        const btVector3& point);

}  // namespace wk::physics_detail
