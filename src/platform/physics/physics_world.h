#pragma once
// PhysicsWorld: the engine system that simulates rigid bodies and reports contacts, backed by
// Bullet. Add it once per engine, before the scene is built:  engine.AddSystem<PhysicsWorld>();
// (or AddSystem<PhysicsWorld>(engine) to adopt colliders and bodies that are already live).
//
// Each engine fixed step (0.02 s) it: takes in what code changed (moved transforms, new, changed
// or switched-off components, layers), applies pending forces, steps the simulation in a fixed
// number of equal substeps, writes simulated poses back to the transforms, then delivers contact
// and trigger callbacks (enter, stay every step, exit) to every Behaviour on both objects and on
// the objects of their bodies — disabled ones included, destroyed ones never. The same scene with
// the same input gives the same poses on every run: nothing reads a clock.
#include <memory>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/physics/query_trigger_interaction.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/engine_system.h"

namespace wk {

class Collider;
class Engine;
class Joint;
class Rigidbody;

namespace physics_detail {
struct WorldImpl;
}

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  explicit PhysicsWorld(Engine& adoptFrom);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector3 gravity() const;
  void SetGravity(Vector3 gravity);  // throws std::invalid_argument if not finite
  int substeps() const;
  void SetSubsteps(int substeps);    // throws std::invalid_argument below 1

  // Layer collision matrix (symmetric; every pair collides at first). Throws std::out_of_range
  // for a layer outside 0..31.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Queries see transforms as they stand (moved transforms are taken in first). Directions need
  // not be unit length; a zero direction hits nothing. Throws std::invalid_argument for
  // non-finite input or a negative distance or radius.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers);
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers);
  bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit, float maxDistance,
                  int layerMask, QueryTriggerInteraction triggers);
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers);

  // Takes in transforms moved by code now rather than at the next query or step.
  void SyncTransforms();
  // One step of `dt` seconds; the engine calls this through OnFixedStep.
  void Step(float dt);
  void OnFixedStep(float dt) override { Step(dt); }

  // How many bodies and colliders are in the simulation, and how many pairs of them each step
  // works out in detail: pairs whose boxes overlap, that may meet at all, and not both asleep
  // (for diagnostics).
  int bodyCount() const;
  int colliderCount() const;
  int activePairCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Joint;
  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);
  void Add(Joint& j);
  void Remove(Joint& j);
  // A component's settings changed: taken in at the next Sync.
  void Changed(Collider& c);
  void Changed(Rigidbody& rb);
  void Changed(Joint& j);

  std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace wk
