#pragma once
// What the world keeps for each registered collider, body and joint, beside the Bullet objects
// that stand for them. Records are owned by WorldImpl and keyed by ids handed out in order of
// registration, so every walk over them is in a fixed order.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/scene/transform.h"

namespace wk {
class Collider;
class Joint;
class Rigidbody;
}  // namespace wk

namespace wk::physics_detail {

struct BodyRecord;
struct ColliderRecord;
struct WorldImpl;

// Why a record waits in the world's dirty lists for the next Sync.
enum DirtyBits : uint8_t {
  kMoved = 1,    // its transform or an ancestor moved
  kChanged = 2,  // its settings changed
  kObject = 4,   // its object's layer or components (so who listens) changed
};

// Hung on every Bullet object we add (as its user pointer) so filters and queries can tell what
// the object is without a lookup.
struct FilterInfo {
  BodyRecord* body = nullptr;          // the body the object belongs to, if any
  ColliderRecord* collider = nullptr;  // set for a collider's own object; null for a body's compound
  bool trigger = false;
  bool dynamic = false;
  bool listens = true;       // a behaviour that trigger callbacks would reach handles them
  uint32_t layerBits = 0;    // layers present on the object (a compound may hold several)
  uint32_t collideBits = 0;  // layers those layers collide with
};

// A collider's Bullet shape and the data it points into.
struct ShapeData {
  std::unique_ptr<btCollisionShape> shape;
  btTransform offset = btTransform::getIdentity();  // from the collider's unscaled frame to the shape's
  float volume = 0.0f;                              // weights the body's centre of mass
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::vector<float> heights;
};

struct ColliderRecord {
  uint64_t id = 0;
  Collider* collider = nullptr;
  const WorldImpl* world = nullptr;
  ShapeData shape;

  // What the shape was built from.
  uint64_t builtRevision = ~0ull;
  Vector3 builtScale;
  const void* builtData = nullptr;
  uint64_t builtDataVersion = 0;

  // Where it is placed: as a child of its body's compound (solid with a body) or as its own
  // Bullet object (static, or a trigger, which follows its transform).
  bool placed = false;
  BodyRecord* body = nullptr;
  bool trigger = false;
  int layer = 0;
  std::unique_ptr<btCollisionObject> object;
  int childIndex = -1;
  btTransform childPose = btTransform::getIdentity();
  FilterInfo filter;

  uint8_t dirty = 0;       // DirtyBits; set while in the dirty list
  size_t dirtyIndex = 0;   // its place there
  bool pollsData = false;  // built from data that can change in place (a heightfield)
};

struct BodyRecord {
  uint64_t id = 0;
  Rigidbody* rb = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderRecord*> solids;  // compound children, by collider id
  std::vector<ColliderRecord*> triggers;  // trigger colliders that move with it
  // A body of one convex collider at its own frame uses that collider's shape itself: Bullet
  // meets plain shapes faster than compounds.
  bool direct = false;
  btVector3 centerOfMass{0, 0, 0};      // body frame origin in the object's unscaled frame
  FilterInfo filter;
  bool inWorld = false;
  bool compoundDirty = true;
  bool kinematic = false;
  bool held = false;  // a joint ties it to a dynamic body, so it takes part even when empty
  float dampedDrag = -1.0f;  // the drags and substep Bullet's damping was last worked out for
  float dampedAngularDrag = -1.0f;
  float dampedStep = 0.0f;
  uint64_t builtRevision = ~0ull;
  int depth = 0;
  BodyRecord* parentBody = nullptr;  // the nearest body above it in the hierarchy
  uint8_t dirty = 0;                 // DirtyBits; set while in the dirty list
  size_t dirtyIndex = 0;

  // Per step.
  btVector3 contactVelocity{0, 0, 0};  // velocity the contacts of this step met
  btTransform stepStart = btTransform::getIdentity();
  btTransform stepTarget = btTransform::getIdentity();
  bool moveTarget = false;
  bool written = false;  // the step's pose was written to the transform
};

// The world's watch on one transform that colliders or a body sit on.
struct ObjectWatch final : TransformObserver {
  WorldImpl* world = nullptr;
  Transform* transform = nullptr;
  std::vector<ColliderRecord*> colliders;
  BodyRecord* body = nullptr;

  void OnTransformChanged(Transform& t) override;
  void OnHierarchyChanged(Transform& t) override;
  void OnObjectChanged(Transform& t) override;
};

struct JointRecord {
  uint64_t id = 0;
  Joint* joint = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyRecord* a = nullptr;
  BodyRecord* b = nullptr;
  uint64_t builtRevision = ~0ull;
  bool stale = false;  // a body's frame changed; rebuild at the current poses
};

}  // namespace wk::physics_detail
