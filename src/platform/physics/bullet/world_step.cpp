// One fixed step: pending forces in, equal substeps of Bullet, poses out, then contacts.
#include <cmath>
#include <stdexcept>

#include "platform/physics/bullet/convert.h"
#include "platform/physics/bullet/world_impl.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace wk::physics_detail {
namespace {

// Drag takes drag × h of the velocity away each substep of length h; Bullet's damping d scales it
// by (1 - d)^h, so d is chosen to give the same factor.
btScalar DampingFor(float drag, float h) {
  if (drag <= 0) return 0;
  const float keep = 1.0f - drag * h;
  if (keep <= 0) return 1;
  return 1.0f - std::pow(keep, 1.0f / h);
}

bool IsZero(Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

btTransform Between(const btTransform& from, const btTransform& to, btScalar t) {
  btVector3 origin = from.getOrigin().lerp(to.getOrigin(), t);
  btQuaternion rotation = from.getRotation().slerp(to.getRotation(), t);
  return btTransform(rotation, origin);
}

void WriteTransform(const BodyRecord& b) {
  const btTransform& w = b.body->getWorldTransform();
  const btVector3 origin = w.getOrigin() - w.getBasis() * b.centerOfMass;
  b.rb->transform().SetPositionAndRotation(ToWk(origin), ToWk(w.getRotation()));
}

}  // namespace

void WorldImpl::Step(float dt) {
  if (contacts.dispatching()) throw std::logic_error("a physics step cannot run inside a contact callback");
  if (!(dt > 0) || !std::isfinite(dt)) return;
  Sync();
  const float h = dt / static_cast<float>(substeps);
  PrepareBodies(h);
  for (int s = 0; s < substeps; ++s) {
    if (substeps > 1) InterpolateKinematic(static_cast<float>(s + 1) / static_cast<float>(substeps));
    ApplyContinuousForces(h);
    // No internal accumulator: exactly one Bullet step of h, so runs repeat exactly.
    world.stepSimulation(h, 0, h);
  }
  WriteBack();
  FinishStep();
  contacts.Collect(*this);
  contacts.Dispatch();
}

void WorldImpl::PrepareBodies(float h) {
  for (BodyRecord* b : bodyOrder) {
    Rigidbody& rb = *b->rb;
    btRigidBody& body = *b->body;
    b->moveTarget = rb.hasMovePosition_ || rb.hasMoveRotation_;
    if (b->moveTarget) {
      const Vector3 p = rb.hasMovePosition_ ? rb.movePosition_ : rb.transform().position();
      const Quaternion q = rb.hasMoveRotation_ ? rb.moveRotation_ : rb.transform().rotation();
      btTransform target = ToBt(p, q) * btTransform(btQuaternion::getIdentity(), b->centerOfMass);
      body.setWorldTransform(target);
      if (!b->kinematic) {
        body.setInterpolationWorldTransform(target);
        body.activate(true);
      }
    }
    rb.hasMovePosition_ = rb.hasMoveRotation_ = false;

    if (b->kinematic) {
      b->stepStart = body.getInterpolationWorldTransform();
      b->stepTarget = body.getWorldTransform();
    } else {
      if (rb.drag_ != b->dampedDrag || rb.angularDrag_ != b->dampedAngularDrag || h != b->dampedStep) {
        body.setDamping(DampingFor(rb.drag_, h), DampingFor(rb.angularDrag_, h));
        b->dampedDrag = rb.drag_;
        b->dampedAngularDrag = rb.angularDrag_;
        b->dampedStep = h;
      }
      if (!IsZero(rb.impulse_)) body.applyCentralImpulse(ToBt(rb.impulse_));
      if (!IsZero(rb.angularImpulse_)) body.applyTorqueImpulse(ToBt(rb.angularImpulse_));
      if (!IsZero(rb.angularVelocityChange_)) {
        body.setAngularVelocity(body.getAngularVelocity() + ToBt(rb.angularVelocityChange_) * body.getAngularFactor());
      }
      if (!IsZero(rb.impulse_) || !IsZero(rb.angularImpulse_) || !IsZero(rb.angularVelocityChange_) ||
          !IsZero(rb.force_) || !IsZero(rb.torque_) || !IsZero(rb.angularAcceleration_)) {
        body.activate(true);
      }
      b->contactVelocity = body.getLinearVelocity();
    }
    rb.impulse_ = rb.angularImpulse_ = rb.angularVelocityChange_ = Vector3::zero();
  }
}

void WorldImpl::ApplyContinuousForces(float h) {
  for (BodyRecord* b : bodyOrder) {
    if (b->kinematic) continue;
    Rigidbody& rb = *b->rb;
    btRigidBody& body = *b->body;
    if (!IsZero(rb.force_)) body.applyCentralForce(ToBt(rb.force_));
    if (!IsZero(rb.torque_)) body.applyTorque(ToBt(rb.torque_));
    if (!IsZero(rb.angularAcceleration_)) {
      body.setAngularVelocity(body.getAngularVelocity() + ToBt(rb.angularAcceleration_) * h * body.getAngularFactor());
    }
  }
}

void WorldImpl::InterpolateKinematic(float fraction) {
  for (BodyRecord* b : bodyOrder) {
    if (b->kinematic) b->body->setWorldTransform(Between(b->stepStart, b->stepTarget, fraction));
  }
}

void WorldImpl::WriteBack() {
  for (BodyRecord* b : bodyOrder) {
    Rigidbody& rb = *b->rb;
    btRigidBody& body = *b->body;
    b->written = b->moveTarget || (!b->kinematic && body.isActive());
    if (b->written) WriteTransform(*b);
    if (b->kinematic) {
      b->contactVelocity = body.getLinearVelocity();  // what the sweep amounted to
    } else {
      rb.velocity_ = ToWk(body.getLinearVelocity());
      rb.angularVelocity_ = ToWk(body.getAngularVelocity());
      rb.sleeping_ = body.getActivationState() == ISLAND_SLEEPING;
    }
    rb.force_ = rb.torque_ = rb.angularAcceleration_ = Vector3::zero();
  }
}

void WorldImpl::FinishStep() {
  // Poses written back are already in Bullet, and so are the solids that move with them; anything
  // else that moved with them (triggers and bodies below a moved body) is taken in as a move by
  // the next Sync.
  for (BodyRecord* b : bodyOrder) {
    b->moveTarget = false;
    if (!b->written) continue;
    b->written = false;
    if (b->dirty == kMoved) Unmark(*b);
    for (ColliderRecord* s : b->solids) {
      if (s->dirty == kMoved) Unmark(*s);
    }
  }
}

}  // namespace wk::physics_detail
