// What changed since the last Sync: the world watches the transforms its colliders and bodies sit
// on, and components report their own changes, so a Sync visits only what changed.
#include "platform/physics/bullet/world_impl.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace wk::physics_detail {

void ObjectWatch::OnTransformChanged(Transform&) { world->NoteMoved(*this); }
// A new parent can change which body a collider belongs to, so no single record is marked; the
// next Sync takes in everything.
void ObjectWatch::OnHierarchyChanged(Transform&) { world->structureDirty = true; }
void ObjectWatch::OnObjectChanged(Transform&) { world->NoteObjectChanged(*this); }

// Zero dirty bits mean "not listed", so a record enters the list once however often it changes:
// moved and then changed gives one entry with bits 3. Passing no bits would break this, as the
// next call would list it again.
void WorldImpl::MarkCollider(ColliderRecord& rec, uint8_t bits) {
  if (rec.dirty == 0) {
    rec.dirtyIndex = dirtyColliders.size();
    dirtyColliders.push_back(&rec);
  }
  rec.dirty |= bits;
}

void WorldImpl::MarkBody(BodyRecord& b, uint8_t bits) {
  if (b.dirty == 0) {
    b.dirtyIndex = dirtyBodies.size();
    dirtyBodies.push_back(&b);
  }
  b.dirty |= bits;
}

// Blanks the slot instead of erasing it, because erasing would shift the later records and make
// their dirtyIndex wrong. The slot is cleared only if it still holds this record, since the list
// may have been emptied or refilled meanwhile.
void WorldImpl::Unmark(ColliderRecord& rec) {
  if (rec.dirty == 0) return;
  if (rec.dirtyIndex < dirtyColliders.size() && dirtyColliders[rec.dirtyIndex] == &rec)
    dirtyColliders[rec.dirtyIndex] = nullptr;
  rec.dirty = 0;
}

void WorldImpl::Unmark(BodyRecord& b) {
  if (b.dirty == 0) return;
  if (b.dirtyIndex < dirtyBodies.size() && dirtyBodies[b.dirtyIndex] == &b) dirtyBodies[b.dirtyIndex] = nullptr;
  b.dirty = 0;
}

// A collider without a record is not registered, so there is nothing to mark.
void WorldImpl::ColliderChanged(Collider& c) {
  if (c.record_) MarkCollider(*c.record_, kChanged);
}

void WorldImpl::BodyChanged(Rigidbody& rb) {
  if (rb.record_) MarkBody(*rb.record_, kChanged);
}

void WorldImpl::NoteMoved(ObjectWatch& w) {
  for (ColliderRecord* c : w.colliders) MarkCollider(*c, kMoved);
  // A body out of the world takes its pose when it comes in.
  if (w.body && w.body->inWorld) MarkBody(*w.body, kMoved);
}

// Unlike a move, this marks the body even while it is out of the world.
void WorldImpl::NoteObjectChanged(ObjectWatch& w) {
  for (ColliderRecord* c : w.colliders) MarkCollider(*c, kObject);
  if (w.body) MarkBody(*w.body, kObject);
}

// Colliders and a body on one transform share a single watch, so the observer is added only when
// the first of them arrives. Either pointer may be null.
void WorldImpl::Watch(Transform& t, ColliderRecord* collider, BodyRecord* body) {
  std::unique_ptr<ObjectWatch>& w = watches[&t];
  if (!w) {
    w = std::make_unique<ObjectWatch>();
    w->world = this;
    w->transform = &t;
    t.AddObserver(w.get());
  }
  if (collider) w->colliders.push_back(collider);
  if (body) w->body = body;
}

void WorldImpl::Unwatch(Transform& t, ColliderRecord* collider, BodyRecord* body) {
  auto it = watches.find(&t);
  if (it == watches.end()) return;
  ObjectWatch& w = *it->second;
  if (collider) std::erase(w.colliders, collider);
  if (body && w.body == body) w.body = nullptr;
  // The observer must be removed before the erase, which frees the watch; otherwise the transform
  // would call into freed memory.
  if (w.colliders.empty() && !w.body) {
    t.RemoveObserver(&w);
    watches.erase(it);
  }
}

}  // namespace wk::physics_detail
