/*
 * Moves the object a frame's step towards its target and uses arrived_ to raise onArrived once
 * until SetTarget rearms it.
 */
#include "platform/motion/homing_mover.h"

#include "platform/time/time_state.h"

namespace wk {

void HomingMover::SetTarget(GameObject* newTarget) {
  target = newTarget;
  arrived_ = false;
}

void HomingMover::Update() {
  GameObject* t = target.get();
  if (!t || t->IsDestroying()) return;
  const Vector3 at = transform().position();
  const Vector3 goal = t->transform().position() + offset;
  const Vector3 way = goal - at;
  // Skips a near-zero way, which has no direction to face.
  if (faceTarget && way.sqrMagnitude() > 1e-10f) transform().SetForward(way);
  const float step = speed > 0.0f ? speed * Time::deltaTime() : 0.0f;
  transform().SetPosition(Vector3::MoveTowards(at, goal, step));
  if (!arrived_ && Vector3::Distance(transform().position(), goal) <= arriveDistance) {
    // Set before raising, so a handler that calls SetTarget keeps its reset.
    arrived_ = true;
    onArrived.Raise();
  }
}

}  // namespace wk
