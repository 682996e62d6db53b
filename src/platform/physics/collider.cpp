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
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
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
