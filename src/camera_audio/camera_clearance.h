#pragma once
// CameraClearance: keeps the follow camera where it can see the creature. Once HxCamera has
// posed the camera each late frame (onPosed: at rest, or orbiting and returning), a sphere is swept from the
// creature's middle (HxCamera's target) towards the camera: the camera stops short of the first
// solid thing in the way (a trunk, a rock, a hill) or camera blocker (a tree's crown), and stays
// at least groundClearance above the terrain under it, still looking where it looked. HxCamera's
// own pose is given back before the next frame, so its opening move, orbit and return work from
// where it put the camera, never from where the clearance moved it. Off during the opening move
// and the scripted flights, which follow their own paths.
//
// On the object of the HxCamera it keeps clear.
#include "platform/events/event.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"

namespace wk {

class HxCamera;

class CameraClearance : public Behaviour {
 public:
  float radius = 0.35f;          // of the swept sphere
  float groundClearance = 0.8f;  // above the terrain below the camera
  int solidMask = 0;             // layers of what blocks the view (solid colliders)
  int blockerMask = 0;           // layers of trigger volumes that block the view too
  int groundMask = 0;            // layers of the terrain

  // Whether the last late frame moved the camera.
  bool adjusted() const { return adjusted_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // How far from `from` along `dir` the swept sphere can go before `distance`.
  float ClearDistance(Vector3 from, Vector3 dir, float distance) const;
  void Restore();
  void Clear();
  Ref<HxCamera> follow_;
  EventToken posedToken_ = 0;

  bool adjusted_ = false;
  Vector3 wantedLocalPosition_;
  Quaternion wantedLocalRotation_;
};

}  // namespace wk
