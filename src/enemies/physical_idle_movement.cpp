/*
 * Walks a body to and fro by velocity. InitMovement fixes the two turning points, Update decides
 * when to turn, and FixedUpdate pushes the body along its forward direction. Both updates wait on
 * canMove, which StopMovement clears.
 */
#include "enemies/physical_idle_movement.h"

#include <algorithm>

#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time_state.h"

namespace wk {

Rigidbody* PhysicalIdleMovement::Body() { return GetComponent<Rigidbody>(); }

void PhysicalIdleMovement::InitMovement(float moveSpeed) {
  speed = moveSpeed;
  set_enabled(true);
  if (Rigidbody* rb = Body()) rb->set_constraints(RigidbodyConstraints::kFreezeRotation);
  const Vector3 here = transform().position();
  const Vector3 ahead = transform().forward() * moveDistance;
  targetPos1 = here + ahead;
  targetPos2 = here - ahead;
  targetPos = targetPos1;
  canMove = true;
}

void PhysicalIdleMovement::StopMovement(bool resumeAllowed) {
  set_enabled(false);
  canMove = false;
  canResume = resumeAllowed;
  if (Rigidbody* rb = Body()) {
    rb->set_velocity(Vector3::zero());
    rb->set_constraints(RigidbodyConstraints::kFreezeAll);
  }
}

void PhysicalIdleMovement::ResumeMovement() {
  set_enabled(true);
  // After StopMovement(false) the component is enabled again but canMove stays false and the body
  // stays frozen, until InitMovement starts a new wander.
  if (!canResume) return;
  canMove = true;
  if (Rigidbody* rb = Body()) rb->set_constraints(RigidbodyConstraints::kFreezeRotation);
}

void PhysicalIdleMovement::Update() {
  if (!canMove) return;
  // Measured on the ground plane: the turning points keep the height the wander began at.
  Vector3 gap = targetPos - transform().position();
  gap.y = 0.0f;
  // With points at +15 and -15 along the path, it turns once past +5 and again once past -5.
  if (gap.magnitude() >= minCheckDistance) return;
  // Velocity follows the facing, not targetPos, so facing and target must flip together.
  transform().SetForward(-transform().forward());
  targetPos = targetPos == targetPos1 ? targetPos2 : targetPos1;
}

void PhysicalIdleMovement::FixedUpdate() {
  if (!canMove) return;
  Rigidbody* rb = Body();
  if (!rb) return;
  const Vector3 step = transform().forward() * speed * Time::fixedDeltaTime();
  // Takes the lower vertical speed: a rise of 3 becomes -2, while a fall of -5 stays -5.
  rb->set_velocity({step.x, std::min(rb->velocity().y, kFallSpeed), step.z});
}

}  // namespace wk
