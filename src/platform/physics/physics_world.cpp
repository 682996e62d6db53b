/*
 * Puts argument checks in front of the Bullet-backed WorldImpl, which holds the bodies, colliders
 * and layer matrix. Queries are checked here and answered there; gravity and layer changes are
 * written into it and flagged as changed. Components enter and leave through Add and Remove and
 * report edits through Changed. SyncTransforms and Step pass straight through.
 */
#include "platform/physics/physics_world.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/physics/bullet/world_impl.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"

namespace wk {
namespace {

void RequireLayer(int layer) {
  if (layer < 0 || layer >= 32) throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
}

void RequireQuery(Vector3 origin, Vector3 direction, float distance) {
  if (!origin.IsFinite() || !direction.IsFinite()) throw std::invalid_argument("query origin and direction must be finite");
  // NaN needs its own test because NaN < 0 is false. Infinity passes, as it is the default reach
  // in Physics.
  if (std::isnan(distance) || distance < 0) throw std::invalid_argument("query distance must not be negative");
}

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<physics_detail::WorldImpl>(*this)) {}

// Delegating first means impl_ exists before Adopt runs, and that the destructor still runs if
// Adopt throws.
PhysicsWorld::PhysicsWorld(Engine& adoptFrom) : PhysicsWorld() { impl_->Adopt(adoptFrom); }

// Defined here, where WorldImpl is a complete type, as unique_ptr needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(Vector3 gravity) {
  if (!gravity.IsFinite()) throw std::invalid_argument("gravity must be finite");
  impl_->gravity = gravity;
  // Bodies already in the world carry gravity of their own, so storing the new vector alone would
  // not reach them.
  for (auto& b : impl_->bodies) {
    b->builtRevision = ~0ull;  // re-apply per-body gravity
    impl_->MarkBody(*b, physics_detail::kChanged);
  }
}

int PhysicsWorld::substeps() const { return impl_->substeps; }

void PhysicsWorld::SetSubsteps(int substeps) {
  if (substeps < 1) throw std::invalid_argument("a physics step needs at least one substep");
  impl_->substeps = substeps;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  RequireLayer(layerA);
  RequireLayer(layerB);
  auto& m = impl_->matrix;
  // In a row, a set bit means that the two layers collide. Both rows are written to keep the
  // matrix symmetric: ignoring 1 and 4 clears bit 4 (16) in row 1 and bit 1 (2) in row 4. The same
  // layer twice works as well, since both rows then come out equal.
  const uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
  const uint32_t rowA = ignore ? m[static_cast<size_t>(layerA)] & ~bitB : m[static_cast<size_t>(layerA)] | bitB;
  const uint32_t rowB = ignore ? m[static_cast<size_t>(layerB)] & ~bitA : m[static_cast<size_t>(layerB)] | bitA;
  // Leaves matrixChanged alone when the call alters nothing.
  if (rowA == m[static_cast<size_t>(layerA)] && rowB == m[static_cast<size_t>(layerB)]) return;
  m[static_cast<size_t>(layerA)] = rowA;
  m[static_cast<size_t>(layerB)] = rowB;
  impl_->matrixChanged = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  RequireLayer(layerA);
  RequireLayer(layerB);
  return !impl_->LayersCollide(layerA, layerB);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
  RequireQuery(origin, direction, maxDistance);
  // Passing hit and no list asks for a single result; RaycastAll does the reverse.
  return impl_->Raycast(origin, direction, hit, nullptr, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
  RequireQuery(origin, direction, maxDistance);
  std::vector<RaycastHit> hits;
  impl_->Raycast(origin, direction, nullptr, &hits, maxDistance, layerMask, triggers);
  return hits;
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit, float maxDistance,
                              int layerMask, QueryTriggerInteraction triggers) {
  RequireQuery(origin, direction, maxDistance);
  // A radius of 0 is accepted; NaN and infinity are not.
  if (!std::isfinite(radius) || radius < 0) throw std::invalid_argument("sphere cast radius must be finite and not negative");
  return impl_->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
  if (!center.IsFinite()) throw std::invalid_argument("overlap centre must be finite");
  if (!std::isfinite(radius) || radius < 0) throw std::invalid_argument("overlap radius must be finite and not negative");
  std::vector<Collider*> out;
  for (auto* rec : impl_->Overlap(center, radius, layerMask, triggers)) out.push_back(rec->collider);
  return out;
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }
void PhysicsWorld::Step(float dt) { impl_->Step(dt); }
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }

int PhysicsWorld::activePairCount() const {
  // Broadphase pairs are overlapping bounding boxes, so the dispatcher is asked which of them need
  // a closer check. The count can therefore exceed the number of shapes that really touch.
  btOverlappingPairCache* cache = impl_->world.getPairCache();
  const btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
  int active = 0;
  for (int i = 0; i < cache->getNumOverlappingPairs(); ++i) {
    const auto* a = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    active += impl_->dispatcher.needsCollision(a, b) ? 1 : 0;
  }
  return active;
}

// Collider and Joint call Add from OnEnable and Remove from OnDisable, so the implementation holds
// them only while they are enabled.
void PhysicsWorld::Add(Collider& c) { impl_->AddCollider(c); }
void PhysicsWorld::Remove(Collider& c) { impl_->RemoveCollider(c); }
void PhysicsWorld::Add(Rigidbody& rb) { impl_->AddBody(rb); }
void PhysicsWorld::Remove(Rigidbody& rb) { impl_->RemoveBody(rb); }
void PhysicsWorld::Add(Joint& j) { impl_->AddJoint(j); }
void PhysicsWorld::Remove(Joint& j) { impl_->RemoveJoint(j); }

void PhysicsWorld::Changed(Collider& c) { impl_->ColliderChanged(c); }
void PhysicsWorld::Changed(Rigidbody& rb) { impl_->BodyChanged(rb); }
// One flag covers all joints; which joint changed is not passed on.
void PhysicsWorld::Changed(Joint&) { impl_->jointsDirty = true; }

}  // namespace wk
