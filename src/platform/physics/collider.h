#pragma once
// Collider: the shape an object has for contacts and queries. It belongs to the nearest Rigidbody
// on its object or an ancestor (the body's solid colliders move together as one compound); without
// one it is static. A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and never pushes.
// A collider takes part while it is enabled and its object is active; switching it off ends its
// contacts without exit callbacks. Sizes scale with the object's world scale.
#include <cstdint>

#include "platform/math/bounds.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace wk {

class PhysicsWorld;
class Rigidbody;

namespace physics_detail {
struct ColliderRecord;
struct WorldImpl;
}  // namespace physics_detail

enum class ColliderShape { kBox, kSphere, kCapsule, kMesh, kTerrain };

class Collider : public Component {
 public:
  virtual ColliderShape shape() const = 0;

  // Offset of the shape from the object's origin, in its local space.
  Vector3 center() const { return center_; }
  void set_center(Vector3 center);  // throws std::invalid_argument if not finite
  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool trigger);

  // World-space box around the shape as the object stands now.
  virtual Bounds bounds() const = 0;
  // The body this collider moves with, or none.
  Rigidbody* attachedRigidbody() const;

 protected:
  Collider() = default;
  void OnEnable() final;
  void OnDisable() final;
  // Subclasses call this whenever a value that shapes the collider changes.
  void MarkShapeChanged();
  // The shape's centre in world space.
  Vector3 worldCenter() const;

 private:
  friend struct physics_detail::WorldImpl;
  Vector3 center_;
  bool isTrigger_ = false;
  uint64_t revision_ = 0;
  PhysicsWorld* world_ = nullptr;
  physics_detail::ColliderRecord* record_ = nullptr;
};

}  // namespace wk
