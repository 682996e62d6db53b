#pragma once
// PhysicalIdleMovement: the idle wander of an enemy — back and forth between two points
// `moveDistance` ahead of and behind where it began, turning about when within 10 of the target.
#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"

namespace wk {

class Rigidbody;

class PhysicalIdleMovement : public Behaviour {
 public:
  static constexpr float minCheckDistance = 10.0f;
  static constexpr float kFallSpeed = -2.0f;  // the wander never lifts: vertical ≤ this

  float moveDistance = 15.0f;
  Vector3 targetPos1;
  Vector3 targetPos2;
  Vector3 targetPos;
  bool canMove = false;
  bool canResume = true;
  float speed = 0.0f;

  void InitMovement(float moveSpeed);
  void StopMovement(bool resumeAllowed);
  void ResumeMovement();

 protected:
  void Update() override;
  void FixedUpdate() override;

 private:
  Rigidbody* Body();
};

}  // namespace wk
