#include "platform/physics/bullet/world_impl.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "platform/physics/bullet/convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace wk::physics_detail {
namespace {

const FilterInfo* InfoOf(const btCollisionObject* o) { return o ? static_cast<const FilterInfo*>(o->getUserPointer()) : nullptr; }

// Children of one compound may sit on different layers; Bullet asks this for each child pair.
// Shapes without a record (query probes, compounds themselves) always pass.
bool ChildShapesMayCollide(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* ra = static_cast<const ColliderRecord*>(a->getUserPointer());
  const auto* rb = static_cast<const ColliderRecord*>(b->getUserPointer());
  if (!ra || !rb) return true;
  return ra->world->LayersCollide(ra->layer, rb->layer);
}

// Whether `inner` sits below `outer` in the hierarchy (a creature's bones below its root).
bool Nested(const BodyRecord* inner, const BodyRecord* outer) {
  for (const BodyRecord* p = inner->parentBody; p; p = p->parentBody) {
    if (p == outer) return true;
  }
  return false;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const FilterInfo* a = InfoOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  const FilterInfo* b = InfoOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  if (!a || !b) return false;
  if (a->body && a->body == b->body) return false;  // parts of one body never meet
  if (!a->body && !b->body) return false;           // two static colliders never meet
  if (a->body && b->body && (Nested(a->body, b->body) || Nested(b->body, a->body))) return false;
  if ((a->layerBits & b->collideBits) == 0 || (b->layerBits & a->collideBits) == 0) return false;
  if (a->trigger || b->trigger) return a->listens || b->listens;  // an overlap nobody hears is not worked out
  return a->dynamic || b->dynamic;                  // kinematic and static solids pass through each other
}

WorldImpl::WorldImpl(PhysicsWorld& o) : owner(o) {
  matrix.fill(~0u);
  world.setGravity(ToBt(gravity));
  // Static objects keep their boxes until we move them; only active objects are refreshed.
  world.setForceUpdateAllAabbs(false);
  world.getPairCache()->setOverlapFilterCallback(&pairFilter);
  gCompoundChildShapePairCallback = &ChildShapesMayCollide;
  gCompoundCompoundChildShapePairCallback = &ChildShapesMayCollide;
}

WorldImpl::~WorldImpl() {
  for (auto& [transform, watch] : watches) watch->transform->RemoveObserver(watch.get());
  for (auto& j : joints) {
    if (j->constraint) world.removeConstraint(j->constraint.get());
    j->joint->record_ = nullptr;
    j->joint->world_ = nullptr;
  }
  for (auto& b : bodies) {
    if (b->inWorld) world.removeRigidBody(b->body.get());
    b->rb->record_ = nullptr;
    b->rb->world_ = nullptr;
  }
  for (auto& c : colliders) {
    if (c->object && c->object->getBroadphaseHandle()) world.removeCollisionObject(c->object.get());
    c->collider->record_ = nullptr;
    c->collider->world_ = nullptr;
  }
}

uint32_t WorldImpl::CollideBitsOf(uint32_t layerBits) const {
  uint32_t bits = 0;
  for (int l = 0; l < 32; ++l) {
    if (layerBits >> l & 1u) bits |= matrix[static_cast<size_t>(l)];
  }
  return bits;
}

int WorldImpl::LayerOf(const GameObject& go) {
  int l = go.layer();
  return l >= 0 && l < 32 ? l : 0;  // an object on no valid layer behaves as on the default one
}

ColliderRecord* WorldImpl::Resolve(const btCollisionObject* object, int childIndex) {
  const FilterInfo* f = InfoOf(object);
  if (!f) return nullptr;
  if (f->collider) return f->collider;
  if (!f->body) return nullptr;
  if (f->body->direct) return f->body->solids.empty() ? nullptr : f->body->solids.front();
  if (childIndex < 0 || childIndex >= static_cast<int>(f->body->solids.size())) return nullptr;
  return f->body->solids[static_cast<size_t>(childIndex)];
}

ColliderRecord* WorldImpl::FindCollider(uint64_t id) const {
  return colliders.Find(id);
}

}  // namespace wk::physics_detail
