#pragma once
// Physics: static access for game code to the current engine's PhysicsWorld, as engines offer it.
// Without a PhysicsWorld queries find nothing, and changing settings throws std::logic_error.
#include <limits>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/physics/query_trigger_interaction.h"
#include "platform/physics/raycast_hit.h"

namespace wk {

class Collider;
class PhysicsWorld;

class Physics {
 public:
  static constexpr int kDefaultLayer = 0;
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kAllLayers = ~0;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr QueryTriggerInteraction kIgnoreTriggers = QueryTriggerInteraction::kIgnore;

  // The current engine's world, or none.
  static PhysicsWorld* world();

  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers, QueryTriggerInteraction triggers = kIgnoreTriggers);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers, QueryTriggerInteraction triggers = kIgnoreTriggers);
  // Every collider along the ray, nearest first, once each.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                            int layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = kIgnoreTriggers);
  static bool Linecast(Vector3 start, Vector3 end, int layerMask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = kIgnoreTriggers);
  static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = kIgnoreTriggers);
  // A sphere swept along the ray; colliders it overlaps where it starts are not hit.
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = kIgnoreTriggers);
  // Colliders touching or inside the sphere, in the order they were added to the world.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = kIgnoreTriggers);
  static bool CheckSphere(Vector3 center, float radius, int layerMask = kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = kIgnoreTriggers);

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static Vector3 gravity();
  static void SetGravity(Vector3 gravity);
  static void SyncTransforms();
};

}  // namespace wk
