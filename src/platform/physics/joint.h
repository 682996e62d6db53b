#pragma once
// Joint: ties the Rigidbody on its object to another body (or to the world when there is none).
// The joint takes hold with the bodies as they stand when both are in the world, and lets go when
// either leaves it or the joint is switched off. Joined bodies do not collide with each other
// unless asked.
#include "platform/math/vector3.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace wk {

class PhysicsWorld;
class Rigidbody;

namespace physics_detail {
struct JointRecord;
struct WorldImpl;
}  // namespace physics_detail

enum class JointKind { kFixed, kPoint };

class Joint : public Component {
 public:
  virtual JointKind kind() const = 0;

  // None ties the body to the world. A connected body that is destroyed releases the joint.
  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  void set_connectedBody(Rigidbody* body);
  bool enableCollision() const { return enableCollision_; }
  void set_enableCollision(bool enable);

 protected:
  Joint() = default;
  void OnEnable() final;
  void OnDisable() final;
  void MarkChanged();

 private:
  friend struct physics_detail::WorldImpl;
  Ref<Rigidbody> connectedBody_;
  bool wantsConnectedBody_ = false;
  bool enableCollision_ = false;
  uint64_t revision_ = 0;
  PhysicsWorld* world_ = nullptr;
  physics_detail::JointRecord* record_ = nullptr;
};

// Holds the two bodies in the relative pose they had when it took hold.
class FixedJoint final : public Joint {
 public:
  JointKind kind() const override { return JointKind::kFixed; }
};

// A ball and socket: the bodies keep `anchor` (a point in this object's local space) in common and
// turn freely about it.
class PointJoint final : public Joint {
 public:
  JointKind kind() const override { return JointKind::kPoint; }
  Vector3 anchor() const { return anchor_; }
  void set_anchor(Vector3 anchor);  // throws std::invalid_argument if not finite

 private:
  Vector3 anchor_;
};

}  // namespace wk
