// Taking the scene into Bullet: new and changed colliders, bodies and joints, transforms moved by
// code and layer changes. Runs before every step and every query, and visits only what the dirty
// lists hold unless the structure changed.
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>

#include "platform/physics/bullet/convert.h"
#include "platform/physics/bullet/shape_factory.h"
#include "platform/physics/bullet/world_impl.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/game_object.h"

namespace wk::physics_detail {
namespace {

// The address is only an identity to compare with builtData. Shapes that carry no outside data
// give null, so this part of the stale test never fires for them.
const void* ShapeDataOf(const Collider& c) {
  if (c.shape() == ColliderShape::kMesh) return static_cast<const MeshCollider&>(c).mesh().get();
  if (c.shape() == ColliderShape::kTerrain) return static_cast<const TerrainCollider&>(c).heightfield().get();
  return nullptr;
}

// A heightfield can change while its address stays the same, so terrain is compared by version as
// well. A mesh is compared by address alone and reports 0 here.
uint64_t ShapeDataVersionOf(const Collider& c) {
  if (c.shape() != ColliderShape::kTerrain) return 0;
  const Heightfield* hf = static_cast<const TerrainCollider&>(c).heightfield().get();
  return hf ? hf->version() : 0;
}

// Poses within float rounding of each other: the tolerance grows with the distance from the
// frame's origin, as float precision does.
bool NearlySame(const btTransform& a, const btTransform& b) {
  // At the origin the tolerance is 1e-6; 999 units away it is 1e-6 * 1000 = 0.001. The lengths are
  // compared squared to spare a square root. A quaternion and its negative are the same rotation,
  // hence the absolute value of the dot product.
  const btScalar tolerance = 1e-6f * (1.0f + a.getOrigin().length());
  return (a.getOrigin() - b.getOrigin()).length2() <= tolerance * tolerance &&
         std::fabs(a.getRotation().dot(b.getRotation())) >= 1.0f - 1e-6f;
}

bool ShapeDataStale(const ColliderRecord& rec) {
  return ShapeDataOf(*rec.collider) != rec.builtData || ShapeDataVersionOf(*rec.collider) != rec.builtDataVersion;
}

// A receiver already being destroyed does not count, so an object whose last receiver is on its
// way out stops listening.
bool HandlesTriggers(const GameObject& go) {
  for (const Behaviour* b : go.triggerReceivers()) {
    if (!b->IsDestroying()) return true;
  }
  return false;
}

// A root has depth 0 and its child 1. Sorting by this puts a body ahead of the bodies below it.
int DepthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

void WorldImpl::Sync() {
  // Goes first because it marks colliders, and the pass below has to find those marks. A changed
  // matrix needs the full pass because each placed collider holds its own copy of its matrix row.
  PollShapeData();
  if (structureDirty || matrixChanged) {
    SyncAll();
  } else {
    SyncDirty();
  }
}

void WorldImpl::SyncAll() {
  structureDirty = false;
  // The loops over bodyOrder below need the new order, and they must not meet a body that has
  // left.
  RebuildBodyOrder();
  for (ColliderRecord*& c : dirtyColliders) c = nullptr;  // everything is visited now
  // Emptied before the pass, so whatever the pass itself marks is caught by the check at the end.
  // The dirty bits stay on the records, and SyncCollider still reads kMoved from them.
  dirtyColliders.clear();
  for (auto& rec : colliders) SyncCollider(*rec, true);
  // Bodies come after colliders: placing a solid leaves its body with a dirty compound, which
  // SyncBody then rebuilds in the same pass.
  for (BodyRecord* b : bodyOrder) SyncBody(*b);
  // Can be cleared after the loop because SyncBody marks no bodies, only triggers. The marks
  // dropped here were made by colliders and have just been handled.
  dirtyBodies.clear();
  // Has to precede the joints, since SyncJoint builds a constraint only between bodies that are
  // already in the world.
  RefreshMembership();
  for (auto& j : joints) SyncJoint(*j);
  jointsDirty = false;
  membershipDirty = false;
  // Cleared only after the colliders are done: SyncCollider reads it as a reason to place each one
  // again with fresh collide bits.
  matrixChanged = false;
  if (!dirtyColliders.empty() || !dirtyBodies.empty()) SyncDirty();
}

void WorldImpl::SyncDirty() {
  // Taking in one record may mark another (a collider placed in a body's compound marks the
  // body, a body whose listeners changed marks its triggers): go round until nothing is left.
  while (!dirtyColliders.empty() || !dirtyBodies.empty()) {
    // Swapping gives the loop a list that stays still, while marks made during it land in the
    // other list for the next round. Both vectors keep their capacity.
    syncingColliders.swap(dirtyColliders);
    dirtyColliders.clear();
    // Entries may have been nulled since they were listed, and the sort below dereferences each
    // one.
    std::erase(syncingColliders, nullptr);
    // In order of registration, as a full pass takes them, so Bullet sees the same sequence.
    std::sort(syncingColliders.begin(), syncingColliders.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
    for (ColliderRecord* rec : syncingColliders) SyncCollider(*rec, false);
    syncingColliders.clear();

    syncingBodies.swap(dirtyBodies);
    dirtyBodies.clear();
    std::erase(syncingBodies, nullptr);
    std::sort(syncingBodies.begin(), syncingBodies.end(), [](const BodyRecord* a, const BodyRecord* b) {
      return a->depth != b->depth ? a->depth < b->depth : a->id < b->id;
    });
    for (BodyRecord* b : syncingBodies) SyncBody(*b);
    syncingBodies.clear();
  }
  if (membershipDirty || jointsDirty) {
    // RefreshMembership can move bodies in or out, which sets jointsDirty. That flag is therefore
    // tested after this block and not together with it.
    membershipDirty = false;
    RefreshMembership();
  }
  if (jointsDirty) {
    jointsDirty = false;
    for (auto& j : joints) SyncJoint(*j);
  }
}

bool WorldImpl::BelongsInWorld(const BodyRecord& b) const {
  // A dynamic body belongs even without solids. A kinematic one with no solids has nothing to hit,
  // so it stays out unless a joint holds it. A dirty compound keeps either kind out until it is
  // rebuilt.
  return !b.compoundDirty && (!b.kinematic || !b.solids.empty() || b.held);
}

void WorldImpl::RefreshMembership() {
  // Held is worked out afresh from all joints. A joint with at least one dynamic end holds both
  // ends, so a kinematic anchor without colliders still enters the world for the dynamic body to
  // hang on. Two kinematic ends hold nothing.
  for (auto& b : bodies) b->held = false;
  for (auto& j : joints) {
    const Joint& joint = *j->joint;
    Rigidbody* own = RegisteredBodyOn(joint.gameObject());
    if (!own) continue;
    Rigidbody* other = joint.wantsConnectedBody_ ? joint.connectedBody_.get() : nullptr;
    // RegisteredBodyOn returns only bodies that have a record, so a is not null here. The
    // connected body may be unregistered, which leaves c null.
    BodyRecord* a = own->record_;
    BodyRecord* c = other ? other->record_ : nullptr;
    if (!a->kinematic || (c && !c->kinematic)) {
      a->held = true;
      if (c) c->held = true;
    }
  }
  for (BodyRecord* b : bodyOrder) {
    if (b->compoundDirty) continue;  // its rebuild decides
    const bool belongs = BelongsInWorld(*b);
    if (belongs && !b->inWorld) {
      EnterWorld(*b);
    } else if (!belongs && b->inWorld) {
      TakeBodyOut(*b);
    }
  }
}

void WorldImpl::EnterWorld(BodyRecord& b) {
  // Nothing followed its transform while it was out: it comes in where the transform stands.
  const btTransform pose = BodyFrameFromTransform(b);
  b.body->setWorldTransform(pose);
  // PrepareBodies sweeps a kinematic body from its interpolation pose to its world pose. Setting
  // both alike lets it enter without a sweep from wherever it was last.
  b.body->setInterpolationWorldTransform(pose);
  PutBodyIn(b);
}

void WorldImpl::PollShapeData() {
  for (ColliderRecord* rec : dataShapes) {
    // A record that is not placed is skipped, because SyncCollider replaces it and checks its data
    // anyway.
    if (rec->placed && ShapeDataStale(*rec)) MarkCollider(*rec, kChanged);
  }
}

// Returns a body with a record, or null. The usual case of one registered body ends at the first
// test, without walking the components.
Rigidbody* WorldImpl::RegisteredBodyOn(const GameObject& go) {
  Rigidbody* first = go.GetComponent<Rigidbody>();
  if (!first || first->record_) return first;
  for (const auto& comp : go.components()) {  // a second body behind one that is not in the world
    auto* rb = dynamic_cast<Rigidbody*>(comp.get());
    if (rb && rb->record_) return rb;
  }
  return nullptr;
}

BodyRecord* WorldImpl::FindBody(const Collider& c) const {
  // Starts at the collider's own object and climbs, so the nearest registered body wins. A body
  // that is not registered is passed over, and the collider joins one further up.
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    if (Rigidbody* rb = RegisteredBodyOn(t->gameObject())) return rb->record_;
  }
  return nullptr;
}

void WorldImpl::RebuildBodyOrder() {
  bodyOrder.clear();
  for (auto& b : bodies) {
    b->depth = DepthOf(b->rb->transform());
    bodyOrder.push_back(b.get());
    BodyRecord* above = nullptr;
    // Starts at the parent, so a body is never found as its own parent body.
    for (const Transform* t = b->rb->transform().parent(); t && !above; t = t->parent()) {
      if (Rigidbody* rb = RegisteredBodyOn(t->gameObject())) above = rb->record_;
    }
    if (above != b->parentBody) {
      b->parentBody = above;
      // Pairs are filtered when they form: out and in again so its pairs form afresh.
      if (b->inWorld) {
        TakeBodyOut(*b);
        PutBodyIn(*b);
      }
    }
  }
  // Parents come before children, and ids settle ties so the order repeats from run to run.
  // WriteBack relies on this: writing a parent's transform carries its children along, so a
  // child's own pose has to be written afterwards.
  std::sort(bodyOrder.begin(), bodyOrder.end(), [](const BodyRecord* x, const BodyRecord* y) {
    return x->depth != y->depth ? x->depth < y->depth : x->id < y->id;
  });
}

// A collider is heard through its own object or through its body's object, so a receiver on the
// body also covers colliders on child objects.
bool WorldImpl::Listens(const ColliderRecord& rec) const {
  if (HandlesTriggers(rec.collider->gameObject())) return true;
  return rec.body && HandlesTriggers(rec.body->rb->gameObject());
}

bool WorldImpl::Listens(const BodyRecord& b) const {
  if (HandlesTriggers(b.rb->gameObject())) return true;
  for (const ColliderRecord* s : b.solids) {
    if (HandlesTriggers(s->collider->gameObject())) return true;
  }
  return false;
}

// ---- colliders -------------------------------------------------------------------------------

void WorldImpl::SyncCollider(ColliderRecord& rec, bool full) {
  const Collider& c = *rec.collider;
  const Transform& t = c.transform();
  // The bits are read before they are cleared, and cleared before any work, so a mark made from
  // here on counts as new.
  const bool moved = (rec.dirty & kMoved) != 0;
  const bool objectChanged = full || (rec.dirty & kObject) != 0;
  const bool changed = objectChanged || (rec.dirty & kChanged) != 0 || !rec.placed;
  rec.dirty = 0;

  // A body above it may have come or gone; a reparenting comes as a change of structure.
  BodyRecord* body = changed ? FindBody(c) : rec.body;
  // The scale is read from the hierarchy only when something could have altered it. Otherwise the
  // built scale stands in, and the comparison below finds no difference.
  const Vector3 scale = moved || changed ? t.lossyScale() : rec.builtScale;
  const bool shapeStale = c.revision_ != rec.builtRevision || !(scale == rec.builtScale) || ShapeDataStale(rec);
  const int layer = LayerOf(c.gameObject());
  const bool listens = rec.filter.listens;  // as it was placed
  const bool replace = !rec.placed || shapeStale || body != rec.body || c.isTrigger() != rec.trigger ||
                       layer != rec.layer || matrixChanged;
  if (replace) {
    // Comes before the new values are stored. Unplace must find the old body to leave its lists,
    // and Bullet must let go of the old shape before RebuildShape replaces it.
    Unplace(rec);
    if (shapeStale) {
      // Stored first because RebuildShape builds with builtScale.
      rec.builtScale = scale;
      RebuildShape(rec);
    }
    rec.body = body;
    rec.trigger = c.isTrigger();
    rec.layer = layer;
    Place(rec);
    return;
  }
  if (objectChanged) {
    if (rec.body && !rec.trigger) {
      MarkBody(*rec.body, kObject);  // its behaviours count towards the body's listeners
    } else if (rec.object && Listens(rec) != listens) {
      Unplace(rec);  // pairs are filtered when they form: out and in again
      Place(rec);
      return;
    }
  }
  // Reached only when shape, body, layer and trigger state all stand, so a new pose is enough and
  // the collider keeps its place in the world.
  if (moved) UpdateColliderPose(rec);
}

void WorldImpl::RebuildShape(ColliderRecord& rec) {
  const Collider& c = *rec.collider;
  rec.shape = BuildShape(c, rec.builtScale);
  if (rec.shape.shape) rec.shape.shape->setUserPointer(&rec);
  // Recorded even when no shape came out, so a collider without a mesh is not built again until
  // its revision or data changes.
  rec.builtRevision = c.revision_;
  rec.builtData = ShapeDataOf(c);
  rec.builtDataVersion = ShapeDataVersionOf(c);
}

void WorldImpl::Place(ColliderRecord& rec) {
  // Set before the early return: a collider without a shape also counts as placed. Otherwise each
  // later SyncCollider would treat it as changed.
  rec.placed = true;
  if (!rec.shape.shape) return;  // nothing to collide with yet (no mesh or heightfield)
  FilterInfo& f = rec.filter;
  f = FilterInfo{};
  f.collider = &rec;
  f.body = rec.body;
  f.trigger = rec.trigger;
  // One bit for each layer: layer 3 gives 1 << 3 = 8. collideBits is the matrix row for that
  // layer, copied here, so a later change of the matrix needs a new placing.
  f.layerBits = 1u << rec.layer;
  f.collideBits = matrix[static_cast<size_t>(rec.layer)];
  f.listens = Listens(rec);

  if (rec.body && !rec.trigger) {
    auto& solids = rec.body->solids;
    // Solids stay sorted by id, whatever order they are placed in: 5 goes between 2 and 7. The
    // compound's children follow this order, so it does not depend on the history of changes.
    auto at = std::lower_bound(solids.begin(), solids.end(), rec.id,
                               [](const ColliderRecord* r, uint64_t id) { return r->id < id; });
    solids.insert(at, &rec);
    TakeBodyOut(*rec.body);
    rec.body->compoundDirty = true;
    MarkBody(*rec.body, kChanged);
    return;
  }
  if (rec.body) rec.body->triggers.push_back(&rec);

  if (!rec.object) rec.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *rec.object;
  o.setCollisionShape(rec.shape.shape.get());
  o.setUserPointer(&rec.filter);
  o.setFriction(0.6f);
  if (rec.trigger) {
    // Triggers follow their transforms and stay awake, so resting bodies inside keep reporting.
    o.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
    o.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Static solids sleep, as Bullet's own static bodies do: a body resting on one falls out of
    // the narrowphase once it sleeps too.
    o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    o.forceActivationState(ISLAND_SLEEPING);
  }
  btTransform pose = ColliderShapeWorldPose(rec);
  o.setWorldTransform(pose);
  o.setInterpolationWorldTransform(pose);
  // Group and mask let these objects meet as far as Bullet's own bits go; the layers are held in
  // FilterInfo, reached through the user pointer.
  world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void WorldImpl::Unplace(ColliderRecord& rec) {
  if (!rec.placed) return;
  rec.placed = false;
  // An object has a broadphase handle only while it is in the world, so one that was never added
  // is not removed.
  if (rec.object && rec.object->getBroadphaseHandle()) world.removeCollisionObject(rec.object.get());
  if (rec.body) {
    std::erase(rec.body->triggers, &rec);
    auto& solids = rec.body->solids;
    // Not finding it is normal: triggers, and solids without a shape, were never put in this list.
    auto it = std::find(solids.begin(), solids.end(), &rec);
    if (it != solids.end()) {
      solids.erase(it);
      // Out of the world until its compound is rebuilt: nothing may touch the shape being replaced.
      TakeBodyOut(*rec.body);
      rec.body->compoundDirty = true;
      MarkBody(*rec.body, kChanged);
    }
  }
  // No longer a child of any compound. UpdateColliderPose leaves such a record alone until the
  // rebuild gives it a new index.
  rec.childIndex = -1;
}

void WorldImpl::UpdateColliderPose(ColliderRecord& rec) {
  if (!rec.shape.shape) return;
  if (rec.object) {
    rec.object->setWorldTransform(ColliderShapeWorldPose(rec));
    if (rec.object->getBroadphaseHandle()) world.updateSingleAabb(rec.object.get());
    return;
  }
  BodyRecord* b = rec.body;
  // With a rebuild pending there is nothing to adjust, since RebuildCompound reads the transforms
  // itself.
  if (!b || b->compoundDirty || rec.childIndex < 0) return;
  // Children are placed relative to the centre of mass, which stays where the last rebuild put it.
  // With the centre at (0,1,0), a shape at (0,3,0) in the body becomes a child at (0,2,0).
  const btTransform child = btTransform(btQuaternion::getIdentity(), -b->centerOfMass) * ColliderShapePoseInBody(rec);
  // When the whole body moves, its colliders are marked too but keep their pose within it up to
  // rounding. This ends the work there.
  if (NearlySame(child, rec.childPose)) return;
  rec.childPose = child;
  if (b->direct) {
    // The shape left the body's frame: it needs a compound after all.
    TakeBodyOut(*b);
    b->compoundDirty = true;
    MarkBody(*b, kChanged);
    return;
  }
  b->compound->updateChildTransform(rec.childIndex, child, true);
  // The call above refreshed the compound's local bounds; the broadphase still holds the body's
  // old world bounds until this.
  if (b->inWorld) world.updateSingleAabb(b->body.get());
}

btTransform WorldImpl::ColliderShapeWorldPose(const ColliderRecord& rec) const {
  const Transform& t = rec.collider->transform();
  const Quaternion rotation = rec.collider->shape() == ColliderShape::kTerrain ? Quaternion::identity() : t.rotation();
  return ToBt(t.position(), rotation) * rec.shape.offset;
}

btTransform WorldImpl::ColliderShapePoseInBody(const ColliderRecord& rec) const {
  const Transform& bodyTransform = rec.body->rb->transform();
  if (rec.collider->shape() == ColliderShape::kTerrain) {
    return BodyFrameFromTransform(*rec.body).inverse() * ColliderShapeWorldPose(rec);
  }
  // From the collider's object up to the body's: world = M_body * M_1 * … * M_collider, and in
  // the body's unscaled frame the body's own scale still stretches the offsets below it.
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  // Uses local values only, so the result does not depend on where the body stands in the world. A
  // collider on the body's own object skips the loop and keeps zero and identity.
  for (const Transform* t = &rec.collider->transform(); t && t != &bodyTransform; t = t->parent()) {
    // Say a collider sits at (1,0,0) under a parent at (3,0,0) with scale 2. The first round gives
    // (1,0,0), the second 3 + 2 * 1 = (5,0,0). A body scale of 2 then makes it (10,0,0) below.
    position = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), position);
    rotation = t->localRotation() * rotation;
  }
  position = Vector3::Scale(bodyTransform.lossyScale(), position);
  return ToBt(position, rotation) * rec.shape.offset;
}

btTransform WorldImpl::BodyFrameFromTransform(const BodyRecord& b) const {
  const Transform& t = b.rb->transform();
  // Bullet keeps a body's origin at its centre of mass, while the transform marks the object's
  // origin. WriteTransform in the step takes the same offset off again.
  return ToBt(t.position(), t.rotation()) * btTransform(btQuaternion::getIdentity(), b.centerOfMass);
}

// ---- bodies ----------------------------------------------------------------------------------

void WorldImpl::SyncBody(BodyRecord& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  bool moved = (b.dirty & kMoved) != 0;
  const bool objectChanged = (b.dirty & kObject) != 0;
  b.dirty = 0;
  if (b.compoundDirty) {
    RebuildCompound(b);  // placed where its transform stands
    moved = false;
  } else {
    // Only needed on this branch, because RebuildCompound applies the properties and refreshes the
    // filter itself.
    if (rb.revision_ != b.builtRevision) ApplyBodyProperties(b);
    if (objectChanged && Listens(b) != b.filter.listens) {
      b.filter.listens = !b.filter.listens;
      if (b.inWorld) {
        TakeBodyOut(b);  // pairs are filtered when they form: out and in again
        PutBodyIn(b);
      }
    }
  }
  if (objectChanged) {
    for (ColliderRecord* t : b.triggers) MarkCollider(*t, kObject);  // they hear through its object too
  }

  if (moved) {
    // Moved by code: a dynamic body is placed there, a kinematic one sweeps there in the next step.
    btTransform pose = BodyFrameFromTransform(b);
    // For a kinematic body the interpolation pose is left behind on purpose: PrepareBodies takes
    // it as the start of the sweep and this pose as its end.
    body.setWorldTransform(pose);
    if (!b.kinematic) {
      body.setInterpolationWorldTransform(pose);
      body.activate(true);
    }
    if (b.inWorld) world.updateSingleAabb(&body);
  }

  if (rb.velocityChanged_) {
    rb.velocityChanged_ = false;
    if (!b.kinematic) {
      // The factors are 0 on frozen axes: with Y frozen, (2,5,0) becomes (2,0,0). For a kinematic
      // body the request is dropped, as the flag is already cleared.
      body.setLinearVelocity(ToBt(rb.velocity_) * body.getLinearFactor());
      body.setAngularVelocity(ToBt(rb.angularVelocity_) * body.getAngularFactor());
      body.activate(true);
    }
  }

  // Handled after the velocity, so a sleep request wins over a velocity set before the same Sync.
  // The request is reset below and acts once.
  if (rb.sleepRequest_ == Rigidbody::SleepRequest::kSleep && !b.kinematic) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
  } else if (rb.sleepRequest_ == Rigidbody::SleepRequest::kWake && !b.kinematic) {
    body.activate(true);
  }
  rb.sleepRequest_ = Rigidbody::SleepRequest::kNone;
}

void WorldImpl::RebuildCompound(BodyRecord& b) {
  // Bullet must not hold the body while its shape is swapped and its old compound destroyed. If
  // placing a solid already took it out, this does nothing.
  TakeBodyOut(b);
  Rigidbody& rb = *b.rb;
  const Transform& t = rb.transform();
  const btTransform objectFrame = ToBt(t.position(), t.rotation());

  // The body's frame sits at the volume-weighted centre of its solids, so it turns about that.
  std::vector<btTransform>& relative = scratchPoses;
  relative.clear();
  btVector3 centre(0, 0, 0);
  btScalar volume = 0;
  for (ColliderRecord* s : b.solids) {
    relative.push_back(ColliderShapePoseInBody(*s));
    // Volume 1 at x = 0 and volume 3 at x = 4 give (0 + 12) / 4 = 3. Without any volume the centre
    // falls back to the object's origin.
    centre += relative.back().getOrigin() * s->shape.volume;
    volume += s->shape.volume;
  }
  b.centerOfMass = volume > 0 ? centre / volume : btVector3(0, 0, 0);
  rb.centerOfMass_ = ToWk(b.centerOfMass);

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
  const btTransform fromCentre(btQuaternion::getIdentity(), -b.centerOfMass);
  for (size_t i = 0; i < b.solids.size(); ++i) {
    ColliderRecord& s = *b.solids[i];
    s.childIndex = static_cast<int>(i);
    // Shifts each child so that the centre becomes the origin: with the centre at x = 3, shapes at
    // 0 and 4 become children at -3 and 1.
    s.childPose = fromCentre * relative[i];
    compound->addChildShape(s.childPose, s.shape.shape.get());
  }
  b.compound = std::move(compound);
  // A single convex shape can serve as the body's shape without a compound around it. With one
  // solid of some volume the centre falls on the shape's own origin, so what usually rules this
  // out is a rotation relative to the body.
  b.direct = b.solids.size() == 1 && b.solids[0]->shape.shape->isConvex() &&
             NearlySame(b.solids[0]->childPose, btTransform::getIdentity());
  b.body->setCollisionShape(b.direct ? b.solids[0]->shape.shape.get() : b.compound.get());
  // Cleared before BelongsInWorld is asked below, which refuses any body whose compound is dirty.
  b.compoundDirty = false;
  RefreshBodyFilter(b);
  ApplyBodyProperties(b);

  const btTransform pose = objectFrame * btTransform(btQuaternion::getIdentity(), b.centerOfMass);
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  for (auto& j : joints) {
    if (j->a == &b || j->b == &b) {
      // The constraint's frames were measured from the old centre of mass, so SyncJoint has to
      // build it again.
      j->stale = true;
      jointsDirty = true;
    }
  }
  if (BelongsInWorld(b)) PutBodyIn(b);
  membershipDirty = true;
}

void WorldImpl::RefreshBodyFilter(BodyRecord& b) {
  uint32_t layers = 0;
  // Solids on layers 1 and 3 give 2 | 8 = 10. The body has one filter for all its solids, so it
  // carries the layers of each.
  for (const ColliderRecord* s : b.solids) layers |= 1u << s->layer;
  b.filter.layerBits = layers;
  b.filter.collideBits = CollideBitsOf(layers);
  b.filter.dynamic = !b.rb->isKinematic();
  b.filter.listens = Listens(b);
}

void WorldImpl::ApplyBodyProperties(BodyRecord& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  const bool kinematic = rb.isKinematic_;
  // A builtRevision of ~0ull counts as a change too, so the activation state is set up even when
  // the kinematic flag already matches.
  const bool kinematicChanged = kinematic != b.kinematic || b.builtRevision == ~0ull;

  int flags = body.getCollisionFlags();
  body.setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                   : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    // A kinematic body is moved from outside and must not fall asleep in between. Force is used
    // here and below because Bullet's plain setter will not leave DISABLE_DEACTIVATION.
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    if (b.direct) {
      b.solids[0]->shape.shape->calculateLocalInertia(rb.mass_, inertia);
    } else if (b.compound->getNumChildShapes() > 0) {
      b.compound->calculateLocalInertia(rb.mass_, inertia);
    }
    // Bullet turns zero inertia into zero inverse inertia, and a body without solids would then
    // never turn. A mass of 5 gets 0.5 on each axis.
    if (inertia.fuzzyZero()) inertia = btVector3(1, 1, 1) * (0.1f * rb.mass_);  // a solid ball of radius 0.5
    body.setMassProps(rb.mass_, inertia);
    // Only a change of kind wakes the body; editing its mass or drag while it sleeps leaves it
    // asleep.
    if (kinematicChanged) {
      body.forceActivationState(ACTIVE_TAG);
      body.setDeactivationTime(0);
    }
  }
  body.updateInertiaTensor();
  // Comes after setMassProps because Bullet stores gravity as a force worked out from the mass.
  // AddBody turned world gravity off, so entering the world does not overwrite this.
  body.setGravity(kinematic || !rb.useGravity_ ? btVector3(0, 0, 0) : ToBt(gravity));

  const int c = rb.constraints_;
  const btVector3 linear(c & RigidbodyConstraints::kFreezePositionX ? 0.f : 1.f,
                         c & RigidbodyConstraints::kFreezePositionY ? 0.f : 1.f,
                         c & RigidbodyConstraints::kFreezePositionZ ? 0.f : 1.f);
  const btVector3 angular(c & RigidbodyConstraints::kFreezeRotationX ? 0.f : 1.f,
                          c & RigidbodyConstraints::kFreezeRotationY ? 0.f : 1.f,
                          c & RigidbodyConstraints::kFreezeRotationZ ? 0.f : 1.f);
  body.setLinearFactor(linear);
  body.setAngularFactor(angular);
  // Takes away the speed the body already had along an axis that is now frozen; the factors only
  // act on what is added later.
  body.setLinearVelocity(body.getLinearVelocity() * linear);
  body.setAngularVelocity(body.getAngularVelocity() * angular);

  b.kinematic = kinematic;
  b.filter.dynamic = !kinematic;
  b.builtRevision = rb.revision_;
  // Static/kinematic and dynamic bodies pair differently; re-entering the world re-filters pairs.
  if (kinematicChanged) {
    // Whether a body is kinematic decides both if it belongs in the world and if its joints hold
    // their ends.
    membershipDirty = true;
    if (b.inWorld) {
      TakeBodyOut(b);
      PutBodyIn(b);
    }
  }
}

void WorldImpl::TakeBodyOut(BodyRecord& b) {
  // Repeated calls do nothing, so Place, Unplace and RebuildCompound can each call this in one
  // pass. Constraints stay attached until SyncJoint or ReleaseJoint deals with them.
  if (!b.inWorld) return;
  world.removeRigidBody(b.body.get());
  b.inWorld = false;
  jointsDirty = true;  // a joint holds only bodies in the world
}

void WorldImpl::PutBodyIn(BodyRecord& b) {
  if (b.inWorld) return;
  world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b.inWorld = true;
  jointsDirty = true;
}

// ---- joints ----------------------------------------------------------------------------------

void WorldImpl::SyncJoint(JointRecord& j) {
  const Joint& joint = *j.joint;
  Rigidbody* own = RegisteredBodyOn(joint.gameObject());
  BodyRecord* a = own ? own->record_ : nullptr;
  BodyRecord* b = nullptr;
  bool ready = a != nullptr && a->inWorld;
  // A joint that wants a connected body but has lost it is not ready and gets released. It does
  // not fall back to being pinned to the world.
  if (joint.wantsConnectedBody_) {
    Rigidbody* other = joint.connectedBody_.get();
    b = other ? other->record_ : nullptr;
    ready = ready && b && b != a && b->inWorld;
  }
  // Readiness is judged now, so a body that went out and came back in since the last pass keeps
  // its constraint, provided nothing else changed.
  if (j.constraint && (!ready || j.a != a || j.b != b || j.stale || joint.revision_ != j.builtRevision)) ReleaseJoint(j);
  if (j.constraint || !ready) return;

  btRigidBody& ba = *a->body;
  if (joint.kind() == JointKind::kFixed) {
    if (b) {
      // A's pose as seen from B, so the joint keeps the bodies as they stand: unrotated, with A at
      // x = 5 and B at x = 2, the frame lies at x = 3 in B.
      btTransform inB = b->body->getWorldTransform().inverse() * ba.getWorldTransform();
      j.constraint = std::make_unique<btFixedConstraint>(ba, *b->body, btTransform::getIdentity(), inB);
    } else {
      // With no other body, all six axes are locked at the present pose in the world: a lower and
      // upper limit of 0 leaves no travel.
      auto c = std::make_unique<btGeneric6DofSpring2Constraint>(ba, btTransform::getIdentity());
      c->setLinearLowerLimit(btVector3(0, 0, 0));
      c->setLinearUpperLimit(btVector3(0, 0, 0));
      c->setAngularLowerLimit(btVector3(0, 0, 0));
      c->setAngularUpperLimit(btVector3(0, 0, 0));
      j.constraint = std::move(c);
    }
  } else {
    const btVector3 anchor = ToBt(joint.transform().TransformPoint(static_cast<const PointJoint&>(joint).anchor()));
    // The anchor is turned into a world point first, then into each body's frame, so both ends
    // meet at the same spot when the joint is made.
    const btVector3 inA = ba.getWorldTransform().invXform(anchor);
    if (b) {
      j.constraint = std::make_unique<btPoint2PointConstraint>(ba, *b->body, inA, b->body->getWorldTransform().invXform(anchor));
    } else {
      j.constraint = std::make_unique<btPoint2PointConstraint>(ba, inA);
    }
  }
  // Correct drift firmly: with Bullet's default a swinging limb visibly stretches its joint.
  if (joint.kind() == JointKind::kPoint) {
    j.constraint->setParam(BT_CONSTRAINT_ERP, 0.8f, -1);
  } else {
    // A point constraint takes its setting as a whole with axis -1; the six-axis kinds need it on
    // each axis, three linear and three angular.
    for (int axis = 0; axis < 6; ++axis) j.constraint->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
  }
  // Bullet's second argument disables collision between the linked bodies, hence the negation.
  world.addConstraint(j.constraint.get(), !joint.enableCollision_);
  j.a = a;
  j.b = b;
  j.builtRevision = joint.revision_;
  j.stale = false;
}

void WorldImpl::ReleaseJoint(JointRecord& j) {
  // The world must drop its pointer before the constraint is destroyed. Clearing a and b also
  // stops later searches by body from matching this joint.
  if (j.constraint) world.removeConstraint(j.constraint.get());
  j.constraint.reset();
  j.a = nullptr;
  j.b = nullptr;
}

}  // namespace wk::physics_detail
