#pragma once
// The Bullet side of PhysicsWorld. Game code never sees this header.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/physics/bullet/contact_tracker.h"
#include "platform/physics/bullet/record_list.h"
#include "platform/physics/bullet/records.h"
#include "platform/physics/query_trigger_interaction.h"
#include "platform/physics/raycast_hit.h"

namespace wk {
class Engine;
class GameObject;
class PhysicsWorld;
}  // namespace wk

namespace wk::physics_detail {

// Decides which pairs of Bullet objects Bullet may even consider.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// One collider a query met: where along the query, and the surface there.
struct QueryHit {
  ColliderRecord* rec;
  btScalar fraction;
  btVector3 point;
  btVector3 normal;
};

struct WorldImpl {
  explicit WorldImpl(PhysicsWorld& owner);
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  // ---- registration (world_registry.cpp) -----------------------------------------------------
  void Adopt(Engine& engine);
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void AddJoint(Joint& j);
  void RemoveJoint(Joint& j);
  void Watch(Transform& t, ColliderRecord* collider, BodyRecord* body);
  void Unwatch(Transform& t, ColliderRecord* collider, BodyRecord* body);

  // ---- what changed since the last Sync (world_dirty.cpp) -------------------------------------
  void MarkCollider(ColliderRecord& rec, uint8_t bits);
  void MarkBody(BodyRecord& b, uint8_t bits);
  void Unmark(ColliderRecord& rec);
  void Unmark(BodyRecord& b);
  void ColliderChanged(Collider& c);
  void BodyChanged(Rigidbody& rb);
  void NoteMoved(ObjectWatch& w);
  void NoteObjectChanged(ObjectWatch& w);

  // ---- scene to Bullet (world_sync.cpp) ------------------------------------------------------
  // Takes in what changed: everything after a change of structure (a body added, a parent
  // changed, the layer matrix), otherwise only what the dirty lists hold.
  void Sync();
  void SyncAll();
  void SyncDirty();
  void PollShapeData();
  void SyncCollider(ColliderRecord& rec, bool full);
  void Place(ColliderRecord& rec);
  void Unplace(ColliderRecord& rec);
  void RebuildShape(ColliderRecord& rec);
  void UpdateColliderPose(ColliderRecord& rec);
  void SyncBody(BodyRecord& b);
  void RebuildCompound(BodyRecord& b);
  void ApplyBodyProperties(BodyRecord& b);
  void TakeBodyOut(BodyRecord& b);
  void PutBodyIn(BodyRecord& b);
  // A body takes part unless it is kinematic, holds no collider and no joint ties it to a
  // dynamic body: such a one (a ragdoll's bone before it falls) can touch nothing.
  bool BelongsInWorld(const BodyRecord& b) const;
  void RefreshMembership();
  void EnterWorld(BodyRecord& b);
  void RefreshBodyFilter(BodyRecord& b);
  bool Listens(const ColliderRecord& rec) const;
  bool Listens(const BodyRecord& b) const;
  void SyncJoint(JointRecord& j);
  void ReleaseJoint(JointRecord& j);
  void RebuildBodyOrder();
  BodyRecord* FindBody(const Collider& c) const;
  static Rigidbody* RegisteredBodyOn(const GameObject& go);
  // The shape's world pose for a collider as its transform stands (scale baked into the shape).
  btTransform ColliderShapeWorldPose(const ColliderRecord& rec) const;
  // The shape's pose in its body's object frame, from the local values between the two: the
  // same local values always give the same pose, wherever the body stands.
  btTransform ColliderShapePoseInBody(const ColliderRecord& rec) const;
  btTransform BodyFrameFromTransform(const BodyRecord& b) const;

  // ---- stepping (world_step.cpp) -------------------------------------------------------------
  void Step(float dt);
  void PrepareBodies(float dt);
  void ApplyContinuousForces(float h);
  void InterpolateKinematic(float fraction);
  void WriteBack();
  void FinishStep();

  // ---- queries (world_queries.cpp) -----------------------------------------------------------
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, std::vector<RaycastHit>* all, float maxDistance,
               int layerMask, QueryTriggerInteraction triggers);
  bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                  QueryTriggerInteraction triggers);
  // The colliders touching the sphere, by id, in storage the next query reuses.
  const std::vector<ColliderRecord*>& Overlap(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers);
  float QueryLength(Vector3 origin, float maxDistance);
  RaycastHit MakeHit(const ColliderRecord& rec, Vector3 point, Vector3 normal, float distance) const;

  // ---- helpers -------------------------------------------------------------------------------
  bool LayersCollide(int a, int b) const { return (matrix[static_cast<size_t>(a)] >> b & 1u) != 0; }
  uint32_t CollideBitsOf(uint32_t layerBits) const;
  static int LayerOf(const GameObject& go);
  // The collider a Bullet object (and compound child index) stands for, or none.
  static ColliderRecord* Resolve(const btCollisionObject* object, int childIndex);
  ColliderRecord* FindCollider(uint64_t id) const;
  uint64_t NextId() { return nextId++; }

  PhysicsWorld& owner;

  // Bullet, in construction order (destroyed in reverse).
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter pairFilter;

  Vector3 gravity{0.0f, -9.81f, 0.0f};
  int substeps = 1;
  std::array<uint32_t, 32> matrix;  // bit b of row a: layers a and b collide
  bool matrixChanged = false;

  uint64_t nextId = 1;
  RecordList<ColliderRecord> colliders;
  RecordList<BodyRecord> bodies;
  RecordList<JointRecord> joints;
  std::vector<BodyRecord*> bodyOrder;  // parents before children, then by id
  bool structureDirty = false;
  bool jointsDirty = false;
  bool membershipDirty = false;  // a body's kinematic flag, colliders or joints changed
  std::unordered_map<const Transform*, std::unique_ptr<ObjectWatch>> watches;
  std::vector<ColliderRecord*> dirtyColliders;  // null where a record left before the Sync
  std::vector<BodyRecord*> dirtyBodies;
  std::vector<ColliderRecord*> syncingColliders;  // the lists being taken in (storage reused)
  std::vector<BodyRecord*> syncingBodies;
  std::vector<ColliderRecord*> dataShapes;  // colliders whose shape data is polled each Sync
  ContactTracker contacts;

  // Scratch storage of queries and compound rebuilds, reused so they allocate nothing.
  std::vector<btTransform> scratchPoses;
  std::vector<ColliderRecord*> scratchRecords;
  std::vector<QueryHit> scratchHits;
};

}  // namespace wk::physics_detail
