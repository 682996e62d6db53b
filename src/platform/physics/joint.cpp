/*
 * Registers a joint with the physics world while it is enabled and tells that world when a setting
 * changes. Changes made while disabled only raise the revision and wait in the fields.
 */
#include "platform/physics/joint.h"

#include <stdexcept>

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"

namespace wk {

void Joint::set_connectedBody(Rigidbody* body) {
  connectedBody_.Reset(body);
  // Stays true if the body is destroyed later and the reference empties, which tells that case
  // apart from a joint tied to the world on purpose.
  wantsConnectedBody_ = body != nullptr;
  MarkChanged();
}

void Joint::set_enableCollision(bool enable) {
  if (enable == enableCollision_) return;
  enableCollision_ = enable;
  MarkChanged();
}

void Joint::MarkChanged() {
  ++revision_;
  if (world_) world_->Changed(*this);
}

void Joint::OnEnable() {
  world_ = engine().GetSystem<PhysicsWorld>();
  if (world_) world_->Add(*this);
}

void Joint::OnDisable() {
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

void PointJoint::set_anchor(Vector3 anchor) {
  if (!anchor.IsFinite()) throw std::invalid_argument("joint anchor must be finite on " + name());
  anchor_ = anchor;
  MarkChanged();
}

}  // namespace wk
