#pragma once
// Rigidbody: makes its object move under forces, gravity and contacts. Its collider and the
// colliders on child objects (down to the next Rigidbody) are its shape. The simulated pose is
// written to the Transform after every physics step; moving the Transform from code teleports a
// dynamic body and drives a kinematic one (which then pushes dynamic bodies it meets).
#include <cstdint>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace wk {

class PhysicsWorld;

namespace physics_detail {
struct BodyRecord;
struct WorldImpl;
}  // namespace physics_detail

enum class ForceMode {
  kForce,           // mass × distance / time², spread over the step
  kAcceleration,    // distance / time², spread over the step, ignoring mass
  kImpulse,         // mass × distance / time, at once
  kVelocityChange,  // distance / time, at once, ignoring mass
};

// Axes a body may not move along or turn about (world axes), as a bit mask.
struct RigidbodyConstraints {
  enum : int {
    kNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = 14,
    kFreezeRotation = 112,
    kFreezeAll = 126,
  };
};

class Rigidbody final : public Component {
 public:
  // Setters throw std::invalid_argument for values out of range (mass must be above 0, drags
  // at least 0, vectors finite, constraints within kFreezeAll).
  float mass() const { return mass_; }
  void set_mass(float mass);
  // Linear drag: each step the velocity loses drag × step time of itself.
  float drag() const { return drag_; }
  void set_drag(float drag);
  float angularDrag() const { return angularDrag_; }
  void set_angularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void set_useGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void set_isKinematic(bool kinematic);
  int constraints() const { return constraints_; }
  void set_constraints(int constraints);
  bool freezeRotation() const { return (constraints_ & RigidbodyConstraints::kFreezeRotation) == RigidbodyConstraints::kFreezeRotation; }
  void set_freezeRotation(bool freeze);

  // World velocity (units per second) and angular velocity (radians per second) after the last step.
  Vector3 velocity() const { return velocity_; }
  void set_velocity(Vector3 velocity);
  Vector3 angularVelocity() const { return angularVelocity_; }
  void set_angularVelocity(Vector3 angularVelocity);

  // The body's pose is its transform's world pose; setting it teleports.
  Vector3 position() const;
  void set_position(Vector3 position);
  Quaternion rotation() const;
  void set_rotation(Quaternion rotation);
  // Centre of mass in world space (the volume-weighted centre of the solid colliders).
  Vector3 worldCenterOfMass() const;

  // Moves the body to the pose during the next step: a kinematic body sweeps there and pushes what
  // it meets; a dynamic one is placed there. The transform follows after the step.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  // Forces and impulses act at the next step; kinematic bodies ignore them.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::kForce);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::kForce);
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::kForce);
  // A push away from `explosionPosition` (lowered by `upwardsModifier`, which lifts the body),
  // falling off linearly to nothing at `explosionRadius` (0: the full force at any distance).
  void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::kForce);

  // A body that rests long enough falls asleep until something touches or pushes it.
  void WakeUp();
  void Sleep();
  bool IsSleeping() const { return sleeping_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct physics_detail::WorldImpl;
  enum class SleepRequest { kNone, kSleep, kWake };

  void MarkPropertiesChanged() {
    ++revision_;
    NotifyWorld();
  }
  void NotifyWorld();
  float inverseMassOrZero() const { return isKinematic_ ? 0.0f : 1.0f / mass_; }

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  int constraints_ = RigidbodyConstraints::kNone;
  uint64_t revision_ = 0;

  Vector3 velocity_;
  Vector3 angularVelocity_;
  bool velocityChanged_ = false;
  bool sleeping_ = false;
  SleepRequest sleepRequest_ = SleepRequest::kNone;

  // Waiting for the next step.
  Vector3 force_;            // newtons, over the step
  Vector3 torque_;           // newton metres, over the step
  Vector3 impulse_;          // at once
  Vector3 angularImpulse_;
  Vector3 angularAcceleration_;  // radians per second², over the step
  Vector3 angularVelocityChange_;
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  Vector3 movePosition_;
  Quaternion moveRotation_;

  Vector3 centerOfMass_;  // in the object's unscaled local frame, set by the world
  PhysicsWorld* world_ = nullptr;
  physics_detail::BodyRecord* record_ = nullptr;
};

}  // namespace wk
