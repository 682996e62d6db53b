/*
 * Holds a body's settings and queues what the next physics step should do with it. Setters that
 * reject bad input do so before storing anything, so a throw leaves the old value in place. Forces
 * add up in accumulators by kind, while sleep and move calls overwrite the previous request. No
 * motion is integrated here. Position and rotation live in the transform, and the link to the
 * world lasts from OnEnable to OnDisable.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>
#include <stdexcept>

#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"

namespace wk {
namespace {

void RequireFinite(Vector3 v, const char* what, const std::string& owner) {
  if (!v.IsFinite()) throw std::invalid_argument(std::string(what) + " must be finite on " + owner);
}

void RequireNonNegative(float v, const char* what, const std::string& owner) {
  if (!std::isfinite(v) || v < 0) throw std::invalid_argument(std::string(what) + " must be finite and not negative on " + owner);
}

}  // namespace

void Rigidbody::set_mass(float mass) {
  // NaN fails every comparison, so mass <= 0 alone would let it through. Zero is refused because
  // inverseMassOrZero divides by the mass.
  if (!std::isfinite(mass) || mass <= 0) throw std::invalid_argument("mass must be above 0 on " + name());
  mass_ = mass;
  MarkPropertiesChanged();
}

void Rigidbody::set_drag(float drag) {
  RequireNonNegative(drag, "drag", name());
  drag_ = drag;
  MarkPropertiesChanged();
}

void Rigidbody::set_angularDrag(float drag) {
  RequireNonNegative(drag, "angular drag", name());
  angularDrag_ = drag;
  MarkPropertiesChanged();
}

void Rigidbody::set_useGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  MarkPropertiesChanged();
}

void Rigidbody::set_isKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  MarkPropertiesChanged();
}

void Rigidbody::set_constraints(int constraints) {
  // Rejects any bit outside kFreezeAll (126, bits 1 to 6): 1 and 128 throw, 0 and 112 pass.
  if ((constraints & ~RigidbodyConstraints::kFreezeAll) != 0) {
    throw std::invalid_argument("constraints " + std::to_string(constraints) + " are not a freeze mask on " + name());
  }
  constraints_ = constraints;
  MarkPropertiesChanged();
}

void Rigidbody::set_freezeRotation(bool freeze) {
  set_constraints(freeze ? constraints_ | RigidbodyConstraints::kFreezeRotation
                         : constraints_ & ~RigidbodyConstraints::kFreezeRotation);
}

void Rigidbody::set_velocity(Vector3 velocity) {
  RequireFinite(velocity, "velocity", name());
  velocity_ = velocity;
  velocityChanged_ = true;
  NotifyWorld();
}

void Rigidbody::set_angularVelocity(Vector3 angularVelocity) {
  RequireFinite(angularVelocity, "angular velocity", name());
  angularVelocity_ = angularVelocity;
  velocityChanged_ = true;
  NotifyWorld();
}

void Rigidbody::NotifyWorld() {
  // world_ is null while the component is disabled or the engine has no PhysicsWorld; changes are
  // then just kept in the fields.
  if (world_) world_->Changed(*this);
}

Vector3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::set_position(Vector3 position) {
  RequireFinite(position, "position", name());
  transform().SetPosition(position);
}
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::set_rotation(Quaternion rotation) { transform().SetRotation(rotation); }

Vector3 Rigidbody::worldCenterOfMass() const {
  return transform().position() + transform().rotation() * centerOfMass_;
}

void Rigidbody::MovePosition(Vector3 position) {
  RequireFinite(position, "move target", name());
  hasMovePosition_ = true;
  movePosition_ = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  hasMoveRotation_ = true;
  moveRotation_ = rotation.normalized();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  RequireFinite(force, "force", name());
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::kForce: force_ += force; break;
    // Uses the mass at the time of the call, so a later set_mass does not rescale what is already
    // queued.
    case ForceMode::kAcceleration: force_ += force * mass_; break;
    case ForceMode::kImpulse: impulse_ += force; break;
    case ForceMode::kVelocityChange: impulse_ += force * mass_; break;
  }
  WakeUp();
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  RequireFinite(torque, "torque", name());
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::kForce: torque_ += torque; break;
    // Turning a mass-free torque into a real one needs the inertia, not the mass, so these two
    // modes keep accumulators of their own.
    case ForceMode::kAcceleration: angularAcceleration_ += torque; break;
    case ForceMode::kImpulse: angularImpulse_ += torque; break;
    case ForceMode::kVelocityChange: angularVelocityChange_ += torque; break;
  }
  WakeUp();
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  RequireFinite(force, "force", name());
  RequireFinite(position, "force position", name());
  if (isKinematic_) return;
  // Mass-free modes become the force or impulse that causes them, so the lever arm turns the body
  // as a real push at that point would.
  const bool atOnce = mode == ForceMode::kImpulse || mode == ForceMode::kVelocityChange;
  const Vector3 push = mode == ForceMode::kAcceleration || mode == ForceMode::kVelocityChange ? force * mass_ : force;
  const ForceMode as = atOnce ? ForceMode::kImpulse : ForceMode::kForce;
  // push already includes the mass, hence the mapped mode: passing kAcceleration on would multiply
  // by it twice. With mass 2, a velocity change of 3 becomes an impulse of 6.
  AddForce(push, as);
  AddTorque(Vector3::Cross(position - worldCenterOfMass(), push), as);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  RequireFinite(explosionPosition, "explosion position", name());
  if (!std::isfinite(explosionForce) || !std::isfinite(upwardsModifier)) {
    throw std::invalid_argument("explosion force must be finite on " + name());
  }
  RequireNonNegative(explosionRadius, "explosion radius", name());
  if (isKinematic_) return;
  Vector3 centre = worldCenterOfMass();
  Vector3 from = explosionPosition - Vector3{0.0f, upwardsModifier, 0.0f};
  // Distance is measured from the true explosion point, while the direction comes from the lowered
  // one, so upwardsModifier tilts the push without weakening it.
  float distance = Vector3::Distance(centre, explosionPosition);
  if (explosionRadius > 0 && distance > explosionRadius) return;
  // Force 100 with radius 10 at distance 4 gives a falloff of 0.6 and a push of 60. Exactly at the
  // radius the push is zero, yet AddForce still wakes the body.
  float falloff = explosionRadius > 0 ? 1.0f - distance / explosionRadius : 1.0f;
  Vector3 direction = (centre - from).normalized();
  // With the body's centre on the lowered point there is no direction to take, so the push goes
  // straight up.
  if (direction == Vector3::zero()) direction = Vector3::up();
  AddForce(direction * (explosionForce * falloff), mode);
}

void Rigidbody::WakeUp() {
  sleeping_ = false;
  sleepRequest_ = SleepRequest::kWake;
  NotifyWorld();
}

void Rigidbody::Sleep() {
  sleeping_ = true;
  // The latest call wins: a force added after this replaces the request with a wake.
  sleepRequest_ = SleepRequest::kSleep;
  velocity_ = Vector3::zero();
  angularVelocity_ = Vector3::zero();
  NotifyWorld();
}

void Rigidbody::OnEnable() {
  world_ = engine().GetSystem<PhysicsWorld>();
  if (world_) world_->Add(*this);
}

void Rigidbody::OnDisable() {
  // Remove has to run while world_ is still set; clearing it afterwards makes NotifyWorld do
  // nothing until the next OnEnable.
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

}  // namespace wk
