// Enemy: steering every physics step, slope alignment and model height every frame.
#include <cmath>

#include "enemies/enemy.h"
#include "gameflow/game_controller.h"
#include "platform/math/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/time/time_state.h"
#include "player/hx_player.h"

namespace wk {

using S = Constants::EnemyState;

// Chooses a heading, then turns it into rotation and velocity. Only Running refreshes the heading
// here; RunAway keeps steering by the targetDir it already has.
void Enemy::FixedUpdate() {
  const float dt = Time::fixedDeltaTime();
  // The forced turn runs on every copy; the rest only where this client moves the enemy.
  if (state_ == S::kEnemyChangingForcedDirection) {
    SteerForcedTurn(dt);
    return;
  }
  if (!isControllable) return;
  if (state_ == S::kEnemyRunning) {
    if (tuning.canAttack) {
      const Vector3 toTarget = DirectionToTarget();
      // When the direction comes out as zero, the last heading is kept.
      if (toTarget.sqrMagnitude() > 0.0f) targetDir = toTarget;
    } else {
      UpdateFleeHeading();
    }
    // Only sideways speed is eased away; v.y stays so that falling goes on. The return matters,
    // since SteerRunning would set the full speed again.
    if (shouldStop) {
      if (Rigidbody* rb = body()) {
        const Vector3 v = rb->velocity();
        rb->set_velocity(Vector3::Lerp(v, {0.0f, v.y, 0.0f}, dt * kBrakeRate));
      }
      const char* pose = tuning.canAttack ? "Attack" : "Idle";
      // Tested first so that the trigger is not fired again on every physics step.
      if (!IsInAnimState(pose)) SetAnimTrigger(pose);
      return;
    }
  }
  if (state_ == S::kEnemyRunning || state_ == S::kEnemyRunAway) SteerRunning(dt);
}

void Enemy::SteerForcedTurn(float dt) {
  if (targetForcedDir.sqrMagnitude() <= 0.0f) return;
  TurnTowards(targetForcedDir, dt * kForcedTurnRate);
  // The length of the difference between two unit vectors grows with the angle between them; 0.1
  // is about 5.7 degrees. A tolerance is needed because each Slerp covers only part of what
  // remains.
  if ((transform().forward() - targetForcedDir.normalized()).magnitude() < kForcedTurnDone) SetState(S::kEnemyRunning);
}

void Enemy::SteerRunning(float dt) {
  if (targetDir.sqrMagnitude() > 0.0f) TurnTowards(targetDir, dt * kSteerRate);
  Rigidbody* rb = body();
  if (!rb) return;
  // The speed is multiplied by the step before it is used as a velocity: 300 at a step of 0.02
  // moves 6 units per second. A different physics step therefore changes the running speed.
  const Vector3 step = transform().forward() * static_cast<float>(tuning.speed) * dt;
  rb->set_velocity({step.x, rb->velocity().y, step.z});
}

// The heading must not be zero; both callers check that first.
void Enemy::TurnTowards(Vector3 heading, float t) {
  const Quaternion to = Quaternion::LookRotation(heading);
  transform().SetRotation(Quaternion::Slerp(transform().rotation(), to, t));
}

void Enemy::UpdateFleeHeading() {
  if (!target) return;
  const Vector3 targetPos = target->transform().position();
  const Vector3 away = (transform().position() - targetPos).normalized();
  // The y of a unit vector measures steepness: 3 up and 4 across gives 0.6. The heading changes
  // only when the height difference is steep enough in either direction.
  if (std::fabs(away.y) <= kFleeHeightThreshold) return;
  const Vector3 f = transform().InverseTransformDirection(transform().forward());
  const bool targetOnLeft = transform().InverseTransformPoint(targetPos).x < 0.0f;
  // Keeps the forward part and adds a sideways one away from the target, so a target on the left
  // sends the enemy to its right.
  targetDir = transform().TransformDirection({targetOnLeft ? kFleeSideStep : -kFleeSideStep, f.y, f.z});
}

void Enemy::Update() {
  const float dt = Time::deltaTime();
  const bool moving = state_ == S::kEnemyRunning || state_ == S::kEnemyChangingDirection ||
                      state_ == S::kEnemyAttacking || state_ == S::kEnemyRunAway;
  if (moving && isControllable) {
    if (tuning.canFly) EaseModelHeight(dt);
    GameController* gc = run ? run->game.get() : nullptr;
    // Left out while attacking, when Attack itself turns the enemy.
    if (state_ != S::kEnemyAttacking && gc && gc->CanInteract()) AlignToSlope(dt);
    return;
  }
  // Not tied to isControllable, so a body settles to its height on every copy.
  if (state_ == S::kEnemyDead && (tuning.canFly || canChangeModelPosOnDeath)) EaseModelHeight(dt);
}

void Enemy::AlignToSlope(float dt) {
  Collider* c = mainCollider();
  if (!c) return;
  const Bounds b = c->bounds();
  // The ray starts at the centre and extents.y is half the height. A half height of 1 reaches 5
  // units down; a small enemy of 0.2 reaches 2.
  const float length = b.extents.y * (tuning.isSmall ? 10.0f : 5.0f);
  RaycastHit hit;
  if (!Physics::Raycast(b.center, Vector3::down(), hit, length) || !hit.collider) return;
  const GameObject& ground = hit.collider->gameObject();
  if (ground.CompareTag("Terrain") || ground.CompareTag("Water")) {
    const Quaternion now = transform().rotation();
    // Turns the enemy's own up onto the ground normal by the shortest way, on top of its present
    // rotation, so the heading is largely kept.
    const Quaternion aligned = Quaternion::FromToRotation(transform().up(), hit.normal) * now;
    transform().SetRotation(Quaternion::Slerp(now, aligned, dt * kGroundAlignRate));
  } else {
    // On anything else the tilt is dropped at once and only the yaw remains.
    transform().SetLocalEulerAngles({0.0f, transform().localEulerAngles().y, 0.0f});
  }
}

// Swings the enemy round while something blocks the line ahead, and lets it run again once the
// line is clear. FixedUpdate does not steer in the ChangingDirection state, so the yaw added here
// is not undone.
void Enemy::CheckInFront() {
  if (!lineCastEnd || !collider_ || !box_) return;
  if (state_ != S::kEnemyRunning && state_ != S::kEnemyChangingDirection) return;
  const float extentY = box_->size().y * 0.5f;
  // For a box 2 high the line starts 0.5 below the centre; a small enemy starts 0.5 times its
  // multiplier above it.
  const float offset = tuning.isSmall ? extentY * 0.5f * static_cast<float>(smallColliderMultiplier) : -extentY * 0.5f;
  const Vector3 from = collider_->bounds().center + Vector3::up() * offset;
  RaycastHit hit;
  if (Physics::Linecast(from, lineCastEnd->transform().position(), hit, linecastTargetLayer) && hit.collider) {
    GameObject& other = hit.collider->gameObject();
    const bool blocks = &other != &gameObject() && (other.CompareTag("Player") || other.GetComponentInParent<Enemy>() ||
                                                    other.CompareTag("Terrain"));
    if (blocks) {
      SetState(S::kEnemyChangingDirection);
      transform().Rotate(Vector3::up() * (Time::deltaTime() * kInFrontYawRate));
      return;
    }
  }
  if (state_ == S::kEnemyChangingDirection) SetState(S::kEnemyRunning);
}

// ---- Model height --------------------------------------------------------------------------------

void Enemy::SetFlyingModelPos(bool isAttacking) {
  // A model that is the enemy's own object is left alone, since moving it would move the whole
  // enemy. Otherwise a flying height of 3 becomes 1.5 for an attack.
  if (!tuning.canFly || !model || model.get() == &gameObject()) return;
  targetModelYPos = isAttacking ? flyingModelYPos * 0.5f : flyingModelYPos;
}

void Enemy::SetGroundedModelPos(bool isDying, bool isAttacking) {
  float y = 0.0f;
  // This case comes first, so attackModelYPos is used only when neither of these two flags is set.
  if (tuning.canFly || canChangeModelPosOnDeath) {
    y = isDying ? deathModelYPos : normalModelYPos;
  } else if (canChangeModelPosOnAttack) {
    y = isAttacking ? attackModelYPos : normalModelYPos;
  } else {
    return;
  }
  targetModelYPos = y;
  // Only flyers and dying bodies ease towards the height; the others take it at once.
  const bool eases = tuning.canFly || (isDying && canChangeModelPosOnDeath);
  if (!eases) SetModelLocalY(y);
}

void Enemy::EaseModelHeight(float dt) {
  if (!model || model.get() == &gameObject()) return;
  const float y = model->transform().localPosition().y;
  // Closes a share of the remaining gap each frame, so the movement slows as it nears the target
  // height.
  SetModelLocalY(Mathf::Lerp(y, targetModelYPos, dt * kModelEaseRate));
}

void Enemy::SetModelLocalY(float y) {
  if (!model || model.get() == &gameObject()) return;
  Vector3 p = model->transform().localPosition();
  p.y = y;
  model->transform().SetLocalPosition(p);
}

}  // namespace wk
