// Components joining and leaving the world. Building Bullet objects waits for the next Sync so
// that fields set right after AddComponent are taken in; leaving is immediate, so nothing in
// Bullet ever points at a component that is gone.
#include <algorithm>

#include "platform/physics/bullet/world_impl.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"

namespace wk::physics_detail {

void WorldImpl::Adopt(Engine& engine) {
  // Bodies first so colliders find them; every walk is in creation order.
  for (const auto& go : engine.objects()) {
    for (Rigidbody* rb : go->GetComponents<Rigidbody>()) {
      if (rb->isActiveAndEnabled() && !rb->world_) AddBody(*rb);
    }
  }
  for (const auto& go : engine.objects()) {
    for (Collider* c : go->GetComponents<Collider>()) {
      if (c->isActiveAndEnabled() && !c->world_) AddCollider(*c);
    }
    for (Joint* j : go->GetComponents<Joint>()) {
      if (j->isActiveAndEnabled() && !j->world_) AddJoint(*j);
    }
  }
}

void WorldImpl::AddCollider(Collider& c) {
  auto rec = std::make_unique<ColliderRecord>();
  rec->id = NextId();
  rec->collider = &c;
  rec->world = this;
  rec->pollsData = c.shape() == ColliderShape::kTerrain;
  c.record_ = rec.get();
  c.world_ = &owner;
  ColliderRecord& r = colliders.Add(std::move(rec));
  Watch(c.transform(), &r, nullptr);
  if (r.pollsData) dataShapes.push_back(&r);
  MarkCollider(r, kMoved | kChanged);
}

void WorldImpl::RemoveCollider(Collider& c) {
  ColliderRecord* rec = c.record_;
  if (!rec) return;
  Unplace(*rec);
  Unmark(*rec);
  Unwatch(c.transform(), rec, nullptr);
  if (rec->pollsData) std::erase(dataShapes, rec);
  contacts.NoteRemoved(rec->id);
  c.record_ = nullptr;
  c.world_ = nullptr;
  colliders.Remove(rec->id);
}

void WorldImpl::AddBody(Rigidbody& rb) {
  auto rec = std::make_unique<BodyRecord>();
  rec->id = NextId();
  rec->rb = &rb;
  rec->compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, rec->compound.get(), btVector3(1, 1, 1));
  info.m_friction = 0.6f;
  rec->body = std::make_unique<btRigidBody>(info);
  rec->body->setUserPointer(&rec->filter);
  rec->body->setFlags(rec->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rec->body->setSleepingThresholds(0.1f, 0.1f);
  rec->filter.body = rec.get();
  rb.record_ = rec.get();
  rb.world_ = &owner;
  BodyRecord& b = bodies.Add(std::move(rec));
  Watch(rb.transform(), nullptr, &b);
  MarkBody(b, kChanged);
  structureDirty = true;  // colliders at and below it join it; the body order changes
}

void WorldImpl::RemoveBody(Rigidbody& rb) {
  BodyRecord* b = rb.record_;
  if (!b) return;
  for (auto& j : joints) {
    if (j->a == b || j->b == b) ReleaseJoint(*j);
  }
  TakeBodyOut(*b);
  // Its colliders become static (or join a body further up) at the next Sync.
  for (auto& c : colliders) {
    if (c->body == b) {
      Unplace(*c);
      c->body = nullptr;
      MarkCollider(*c, kChanged);
    }
  }
  for (auto& other : bodies) {
    if (other->parentBody == b) other->parentBody = b->parentBody;
  }
  Unmark(*b);
  Unwatch(rb.transform(), nullptr, b);
  rb.record_ = nullptr;
  rb.world_ = nullptr;
  bodyOrder.erase(std::remove(bodyOrder.begin(), bodyOrder.end(), b), bodyOrder.end());
  bodies.Remove(b->id);
  jointsDirty = true;
  membershipDirty = true;
}

void WorldImpl::AddJoint(Joint& j) {
  auto rec = std::make_unique<JointRecord>();
  rec->id = NextId();
  rec->joint = &j;
  j.record_ = rec.get();
  j.world_ = &owner;
  joints.Add(std::move(rec));
  jointsDirty = true;
  membershipDirty = true;
}

void WorldImpl::RemoveJoint(Joint& j) {
  JointRecord* rec = j.record_;
  if (!rec) return;
  ReleaseJoint(*rec);
  j.record_ = nullptr;
  j.world_ = nullptr;
  joints.Remove(rec->id);
  membershipDirty = true;
}

}  // namespace wk::physics_detail
