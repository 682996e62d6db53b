#pragma once
// HomingMover: a visual effect that flies onto a target (a spitter's shot, a
// spell's homing trail). Every Update, while the target lives, it moves `speed`
// × frame time straight towards the target's world position plus `offset`,
// never past it, and (with faceTarget) turns to face the way it flies. The
// first time it gets within `arriveDistance` it raises onArrived; it goes on
// following afterwards, sitting on a still target. Without a target, or once
// the target is destroyed, it stays where it is. Hits are the business of its
// trigger collider, not of this component.
#include "platform/events/event.h"
#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace wk {

class HomingMover : public Behaviour {
 public:
  Ref<GameObject> target;
  Vector3 offset;
  float speed = 50.0f;  // world units per second
  float arriveDistance = 0.05f;
  bool faceTarget = true;
  Event<> onArrived;

  bool hasArrived() const { return arrived_; }
  // Aims at a new target; onArrived may be raised again for it.
  void SetTarget(GameObject* newTarget);

 protected:
  void Update() override;
  void OnDestroy() override { onArrived.Clear(); }

 private:
  bool arrived_ = false;
};

}  // namespace wk
