/*
 * Forwards static calls to the PhysicsWorld of whichever engine is current at the time of the
 * call. The world is looked up afresh each time and not cached here. Queries and SyncTransforms
 * quietly do nothing without a world, while gravity and layer settings go through RequireWorld and
 * throw. Argument checks sit in PhysicsWorld, so bad query values throw only when a world exists.
 */
#include "platform/physics/physics.h"

#include <stdexcept>

#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"

namespace wk {
namespace {

// Reading settings needs a world too: there is no default gravity or layer table here to answer
// with.
PhysicsWorld& RequireWorld() {
  PhysicsWorld* w = Physics::world();
  if (!w) throw std::logic_error("the current engine has no PhysicsWorld");
  return *w;
}

}  // namespace

PhysicsWorld* Physics::world() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* w = world();
  // The null hit pointer asks only whether something was struck.
  return w && w->Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* w = world();
  return w && w->Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  PhysicsWorld* w = world();
  return w ? w->RaycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction triggers) {
  // The segment's length is the distance limit, so nothing past the end counts: from the origin to
  // (0, 3, 4) the limit is 5.
  return Raycast(start, end - start, (end - start).magnitude(), layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask, QueryTriggerInteraction triggers) {
  return Raycast(start, end - start, hit, (end - start).magnitude(), layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = world();
  return w && w->SphereCast(origin, radius, direction, &hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  PhysicsWorld* w = world();
  return w ? w->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

// Builds the full overlap list and tests it for emptiness. The mask is passed on explicitly, so
// this method's narrower default applies, which leaves out layer 2, and not the kAllLayers of
// OverlapSphere.
bool Physics::CheckSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers) {
  return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  RequireWorld().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return RequireWorld().GetIgnoreLayerCollision(layerA, layerB); }

Vector3 Physics::gravity() { return RequireWorld().gravity(); }
void Physics::SetGravity(Vector3 gravity) { RequireWorld().SetGravity(gravity); }

void Physics::SyncTransforms() {
  if (PhysicsWorld* w = world()) w->SyncTransforms();
}

}  // namespace wk
