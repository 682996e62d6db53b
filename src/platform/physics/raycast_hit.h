#pragma once
// What a ray or sphere cast reports about the collider it met.
#include "platform/math/vector3.h"

namespace wk {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point;            // where the ray (or the swept sphere's surface) met the collider
  Vector3 normal;           // surface normal there, pointing back towards the caster
  float distance = 0.0f;    // along the direction, from the origin
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's attached body, or none for static colliders
  Transform* transform = nullptr;  // the body's transform if it has one, else the collider's
};

}  // namespace wk
