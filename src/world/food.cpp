/*
 * Awake looks up the physics parts once, and Pick and Drop switch them in opposite directions; a
 * part that is absent is skipped. Drop also finds the surface under the item and moves it there,
 * while EatFood removes the marker and leaves the object itself alone.
 */
#include "world/food.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mini_map_marker.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace wk {

void Food::Awake() {
  myBoxCollider = Ref<BoxCollider>(GetComponent<BoxCollider>());
  mySphereCollider = Ref<SphereCollider>(GetComponent<SphereCollider>());
  myRigidbody = Ref<Rigidbody>(GetComponent<Rigidbody>());
}

void Food::Pick() {
  picked_ = true;
  if (myBoxCollider) myBoxCollider->set_enabled(false);
  if (mySphereCollider) mySphereCollider->set_enabled(false);
  if (myRigidbody) myRigidbody->set_isKinematic(true);
}

void Food::Drop() {
  picked_ = false;
  if (myBoxCollider) myBoxCollider->set_enabled(true);
  if (mySphereCollider) mySphereCollider->set_enabled(true);
  if (myRigidbody) myRigidbody->set_isKinematic(false);
  // The first thing below that is not the item itself: a ray from above would meet its own shape.
  const Vector3 from = transform().position() + Vector3::up() * kDropRayLift;
  // An item at height 2 casts from height 12. If nothing but itself is hit, it stays where it was
  // let go.
  for (const RaycastHit& hit : Physics::RaycastAll(from, Vector3::down())) {
    if (!hit.collider || &hit.collider->gameObject() == &gameObject()) continue;
    transform().SetPosition(hit.point);
    return;
  }
}

void Food::EatFood() {
  if (auto* marker = GetComponent<MiniMapMarker>()) Destroy(marker);
}

}  // namespace wk
