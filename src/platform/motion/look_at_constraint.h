#pragma once
// LookAtConstraint: every LateUpdate, while enabled and the target lives, turns
// its object to face the target's world position plus `offset` (world up stays
// up). LateUpdate runs after every Update, so the object faces where the target
// and a PathMover left things this frame: a close-up camera kept on a rising
// figure, a cinematic flight aimed at a creature's head.
#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace wk {

class LookAtConstraint : public Behaviour {
 public:
  Ref<GameObject> target;
  Vector3 offset;  // world units added to the target's position

  // Turns now (for code that places a camera and wants it aimed before the
  // frame ends).
  void Apply();

 protected:
  void LateUpdate() override { Apply(); }
};

}  // namespace wk
