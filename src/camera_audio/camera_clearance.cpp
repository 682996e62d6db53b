/*
 * Moves the camera after HxCamera has posed it and takes the move back at the next Update. Clear
 * runs from HxCamera's onPosed event, saves the local pose, then places and turns the camera;
 * Restore puts the saved pose back. The two must alternate, or the saved pose would be one that
 * was already adjusted.
 */
#include "camera_audio/camera_clearance.h"

#include <algorithm>

#include "camera_audio/hx_camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"

namespace wk {
namespace {
constexpr float kGroundProbeHeight = 60.0f;  // the ground ray starts this far above the camera
}  // namespace

void CameraClearance::Restore() {
  if (!adjusted_) return;
  transform().SetLocalPosition(wantedLocalPosition_);
  transform().SetLocalRotation(wantedLocalRotation_);
  adjusted_ = false;
}

void CameraClearance::Update() { Restore(); }

// Both sweeps start from the full distance and the shorter result wins. A mask of 0 skips its
// sweep, and with no hit the distance comes back unchanged.
float CameraClearance::ClearDistance(Vector3 from, Vector3 dir, float distance) const {
  float clear = distance;
  RaycastHit hit;
  if (solidMask != 0 && Physics::SphereCast(from, radius, dir, hit, distance, solidMask, QueryTriggerInteraction::kIgnore)) {
    clear = std::min(clear, hit.distance);
  }
  if (blockerMask != 0 &&
      Physics::SphereCast(from, radius, dir, hit, distance, blockerMask, QueryTriggerInteraction::kCollide)) {
    clear = std::min(clear, hit.distance);
  }
  return clear;
}

void CameraClearance::OnEnable() {
  auto* follow = GetComponent<HxCamera>();
  if (!follow) return;
  follow_ = Ref<HxCamera>(follow);
  posedToken_ = follow->onPosed.Add([this] { Clear(); });
}

void CameraClearance::OnDisable() {
  // The follow camera may already be gone, in which case there is nothing to unsubscribe from.
  if (HxCamera* follow = follow_.get()) follow->onPosed.Remove(posedToken_);
  follow_.Reset();
  Restore();
}

void CameraClearance::Clear() {
  const HxCamera* follow = follow_.get();
  if (!follow || !follow->enabled() || follow->startingRotation || !follow->target()) return;
  if (follow->state != Constants::kCameraBack && follow->state != Constants::kCameraTop) return;

  Transform& t = transform();
  const Vector3 centre = follow->target()->transform().position();
  const Vector3 wanted = t.position();
  const Vector3 offset = wanted - centre;
  const float distance = offset.magnitude();
  // Too close to the centre to give a direction; dividing would blow up.
  if (distance < 1e-3f) return;
  const Vector3 dir = offset / distance;
  Vector3 placed = centre + dir * ClearDistance(centre, dir, distance);

  RaycastHit ground;
  // Starting high finds the ground even when the camera is beneath it. With the camera at height 5
  // the ray runs from 65 down to -55.
  const Vector3 probe = placed + Vector3::up() * kGroundProbeHeight;
  if (groundMask != 0 && Physics::Raycast(probe, Vector3::down(), ground, kGroundProbeHeight * 2.0f, groundMask)) {
    placed.y = std::max(placed.y, ground.point.y + groundClearance);
  }
  if (Vector3::Distance(placed, wanted) < 1e-3f) return;

  // Saved in local space, so the restored pose still fits if the parent moves in between.
  wantedLocalPosition_ = t.localPosition();
  wantedLocalRotation_ = t.localRotation();
  // Looking where it looked (as far ahead as the creature is), the more towards the creature the
  // nearer it was pulled, so the creature stays in view.
  const float kept = std::clamp(Vector3::Distance(placed, centre) / distance, 0.0f, 1.0f);
  // Pulled in from 10 to 4, kept is 0.4, so the look point lies 40% of the way from the creature
  // to the original far point.
  const Vector3 lookAt = Vector3::Lerp(centre, wanted + t.forward() * distance, kept);
  t.SetPosition(placed);
  if ((lookAt - placed).sqrMagnitude() > 1e-6f) t.SetRotation(Quaternion::LookRotation(lookAt - placed));
  adjusted_ = true;
}

}  // namespace wk
