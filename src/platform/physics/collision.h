#pragma once
// A contact between two solid colliders, as seen from one of them (the receiver).
#include <vector>

#include "platform/math/vector3.h"

namespace wk {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;            // points from the other collider towards the receiver's
  float separation = 0.0f;   // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, or none when it is static
  GameObject* gameObject = nullptr;  // the other collider's object (its tag is gameObject->tag())
  Transform* transform = nullptr;    // the other body's transform if it has one, else the collider's
  // The other side's velocity minus the receiver's, taken before the step that met the contact,
  // so a fall onto the ground reads as the speed of the impact.
  Vector3 relativeVelocity;
  Vector3 impulse;                   // total impulse the solver applied to the receiver this step
  std::vector<ContactPoint> contacts;  // empty on exit

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace wk
