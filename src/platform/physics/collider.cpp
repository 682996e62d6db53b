/*
 * Links a collider to its physics world for as long as it is enabled. OnEnable looks the world up
 * and registers, setters store a value and then notify that world, and OnDisable unregisters and
 * forgets it. With no world the values are still stored.
 */
#include "platform/physics/collider.h"

#include <stdexcept>

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"

namespace wk {

void Collider::set_center(Vector3 center) {
  if (!center.IsFinite()) throw std::invalid_argument("collider centre must be finite on " + name());
  center_ = center;
  MarkShapeChanged();
}

void Collider::set_isTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // The revision stays as it is, since the shape itself has not changed.
  if (world_) world_->Changed(*this);
}

void Collider::MarkShapeChanged() {
  ++revision_;
  if (world_) world_->Changed(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    Rigidbody* first = go.GetComponent<Rigidbody>();
    if (!first) continue;
    // A switched-off body does not end the search; the walk goes on to the ancestors.
    if (first->isActiveAndEnabled()) return first;
    for (const auto& c : go.components()) {  // a second body behind a switched-off one
      auto* rb = dynamic_cast<Rigidbody*>(c.get());
      if (rb && rb->isActiveAndEnabled()) return rb;
    }
  }
  return nullptr;
}

Vector3 Collider::worldCenter() const { return transform().TransformPoint(center_); }

void Collider::OnEnable() {
  world_ = engine().GetSystem<PhysicsWorld>();
  if (world_) world_->Add(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

}  // namespace wk
