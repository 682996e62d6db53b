// HxPlayer: the state rules, Move, and the steering done every frame and every physics step.
#include <cmath>

#include "gameflow/ui_controller.h"
#include "platform/animation/animator.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/time/time_state.h"
#include "player/hx_player.h"

namespace wk {
namespace {

// Turns stick input into a locomotion state and moves the creature by it. Move stores the input
// vector and picks walking or running, which also select the sound and the model height. Update
// then turns the body, feeds the animator and falls back to idle when the stick rests, while
// FixedUpdate converts the same vector into velocity. The state is shared by all of these, so
// SetState and the lock test guard it: jumping up or down and attacking hold until forced, and
// death refuses even a forced SetState.
constexpr float kRunThreshold = 4.0f;  // forward values from here on run
constexpr float kLookTurnRate = 5.0f;
constexpr float kSlopeTurnRate = 2.0f;

bool IsLockedState(Constants::PlayerState s) {
  return s == Constants::kPlayerJumpingUp || s == Constants::kPlayerJumpingDown || s == Constants::kPlayerAttacking;
}

}  // namespace

// ---- State rules -----------------------------------------------------------------------------------

bool HxPlayer::SetState(Constants::PlayerState s, bool isForcing) {
  if (state == Constants::kPlayerDead) return false;
  // Asking for the current state counts as refused too, so its sounds are not touched again.
  // During an attack, walking is refused unless forced.
  const bool refused = s == state || IsLockedState(state);
  if (refused && !isForcing) return false;
  state = s;
  if (s == Constants::kPlayerIdle) StopRunningSound();
  StopHowl();
  return true;
}

bool HxPlayer::LocksLocomotionState() const { return IsLockedState(state) || state == Constants::kPlayerDead; }

void HxPlayer::Move(Vector2 v) {
  if (!isCameraRotationComplete) return;
  if (state == Constants::kPlayerJumping || state == Constants::kPlayerAttacking || state == Constants::kPlayerDead) return;
  // Stored after the checks above, so input refused during a jump, an attack or death leaves the
  // old vector in place.
  movingVec = v;
  if (isDoubleRun) {
    UIController* hud = Hud();
    // Doubling depends on the stamina bar agreeing. It happens before the threshold test, so 2.5
    // becomes 5.0 and counts as running, not walking.
    if (hud && hud->DepleteStaminaBar()) movingVec.y *= 2.0f;
  }
  state = Constants::kPlayerIdle;
  if (isDrinking) onEndDrink.Raise();
  const bool walks = movingVec.y > 0.0f && movingVec.y < kRunThreshold;
  state = walks ? Constants::kPlayerWalking : Constants::kPlayerRunning;
  // A howl holds the creature in idle although the vector is stored; FixedUpdate tests isHowling
  // as well.
  if (isHowling) {
    state = Constants::kPlayerIdle;
    return;
  }
  if (walks) {
    Walk();
  } else {
    Run(false);
  }
}

void HxPlayer::Walk() {
  if (isInAir) {
    if (animator_) animator_->SetTrigger("InAir");
  } else if (state != Constants::kPlayerWalking && !LocksLocomotionState()) {
    state = Constants::kPlayerWalking;
    StopHowl();
  }
  PlayRunningSound();
  if (tuning.canFlyOnWalk && tuning.canFly) SetFlyingPos();
  if (!tuning.canFlyOnWalk) SetGroundedPos(false);
}

void HxPlayer::Run(bool isForced) {
  if (isOnWater && tuning.canSwim) {
    // Swimming is walking.
    if (state != Constants::kPlayerWalking && !LocksLocomotionState()) {
      state = Constants::kPlayerWalking;
      StopHowl();
    }
  } else {
    // Forcing breaks through the locked states but not through death. GoToIdle uses it to return
    // to high flight.
    const bool mayRun = isForced ? state != Constants::kPlayerDead
                                 : state != Constants::kPlayerRunning && !LocksLocomotionState();
    if (mayRun) state = Constants::kPlayerRunning;
  }
  PlayRunningSound();
  // A swimmer is in the walking state by now and leaves here, so its model height is not changed.
  if (state != Constants::kPlayerRunning) return;
  if (movingVec.y > 0.0f) {
    if (tuning.canFly) SetFlyingPos();
  } else {
    SetGroundedPos(false);
  }
}

void HxPlayer::BecomeIdle(bool isForcing) {
  if (isInAir && animator_) animator_->SetTrigger("InAir");
  SetState(Constants::kPlayerIdle, isForcing);
  StopRunningSound();
  SetGroundedPos(false);
}

void HxPlayer::GoToIdle(float delay, bool isForcing) {
  InvokeCall("GoToIdle", delay, [this, isForcing] {
    // Checked when the delay ends, since the creature may have died in the meantime.
    if (IsDead()) return;
    if (isHighFlying) {
      Run(true);
    } else {
      BecomeIdle(isForcing);
    }
  });
}

void HxPlayer::GoToIdleForced(float delay) {
  InvokeCall("GoToIdleForced", delay, [this] {
    if (!IsDead()) BecomeIdle(true);
  });
}

// ---- Every frame -------------------------------------------------------------------------------------

void HxPlayer::Update() {
  const float dt = Time::deltaTime();
  // Steering belongs to the controllable creature, while the model height below is eased for
  // others too.
  if (isControllable) SteerEveryFrame(dt);
  if (FollowsTargetHeight()) FollowTargetModelHeight(dt);
  if (!IsDead()) {
    if (isControllable && animator_) {
      animator_->SetFloat("SpeedY", movingVec.y);
      animator_->SetFloat("SpeedX", movingVec.x);
    }
    if (tuning.canSwim && animator_ && animator_->GetBool("IsInWater") != isOnWater)
      animator_->SetBool("IsInWater", isOnWater);
    // A small negative turn value keeps the current state.
    const bool stickNearZero = movingVec.x >= 0.0f && movingVec.x < 1.0f && movingVec.y >= 0.0f && movingVec.y < 1.0f;
    if (stickNearZero && state != Constants::kPlayerJumping && state != Constants::kBreathFire) {
      // Not forced, so a resting stick does not cut an attack short.
      SetState(Constants::kPlayerIdle, false);
    }
  }
  // Keeps a creature on water from sinking below the set floor: with a minimum of -2, a height of
  // -2.5 is put back to -2.
  if (isOnWater && transform().position().y < tuning.minYPos) {
    Vector3 p = transform().position();
    p.y = tuning.minYPos;
    transform().SetPosition(p);
  }
}

void HxPlayer::SteerEveryFrame(float dt) {
  const bool moving = state == Constants::kPlayerWalking || state == Constants::kPlayerRunning;
  if (moving) transform().Rotate({0.0f, movingVec.x * dt * kTurnDegreesPerUnit, 0.0f});
  if (state == Constants::kPlayerRunning && isHighFlying) {
    Vector3 p = transform().localPosition();
    // Closes a share dt of the gap, about 2% at dt 0.02, towards the roof limit if one is set and
    // otherwise the flying height.
    p.y = Mathf::Lerp(p.y, isStoppedByRoof ? highFlyingRoofPosY : highFlyingYPos, dt);
    transform().SetLocalPosition(p);
  }
  Look(dt);
  RotateOnSlope(dt);
}

void HxPlayer::Look(float dt) {
  const bool facing = state == Constants::kPlayerIdle || state == Constants::kPlayerAttacking ||
                      state == Constants::kPlayerTakingDamage;
  if (!facing || !rotationTargetEnemy) return;
  const Vector3 to = rotationTargetEnemy->transform().position() - transform().position();
  if (to.magnitude() >= kLookAtRange) return;
  const Vector3 e = transform().eulerAngles();
  // Yaw is measured from the z axis, hence x comes first: a target straight along +x gives 90
  // degrees.
  const float yaw = std::atan2(to.x, to.z) * Mathf::kRad2Deg;
  const Quaternion goal = Quaternion::Euler(e.x, yaw, e.z);
  transform().SetRotation(Quaternion::Slerp(transform().rotation(), goal, dt * kLookTurnRate));
}

void HxPlayer::RotateOnSlope(float dt) {
  RaycastHit hit;
  // The ray starts at the collider's centre and is two half-heights long. With a half-height of 1
  // it reaches 1 unit below the collider's bottom.
  const bool onTerrain = Physics::Raycast(ColliderCenter(), Vector3::down(), hit, ColliderHalfHeight() * 2.0f, terrainLayer) &&
                         hit.collider->gameObject().CompareTag("Terrain");
  if (onTerrain) {
    // The tilt from the current up to the ground normal is applied in world space on top of the
    // present rotation, which keeps the heading.
    const Quaternion goal = Quaternion::FromToRotation(transform().up(), hit.normal) * transform().rotation();
    transform().SetRotation(Quaternion::Slerp(transform().rotation(), goal, kSlopeTurnRate * dt));
    return;
  }
  // Off the terrain, pitch and roll are dropped at once and yaw is kept.
  transform().SetLocalEulerAngles({0.0f, transform().localEulerAngles().y, 0.0f});
}

// ---- Every physics step ---------------------------------------------------------------------------------

void HxPlayer::FixedUpdate() {
  if (!body_) return;
  const bool moving = state == Constants::kPlayerWalking || state == Constants::kPlayerRunning;
  if (moving && !isHowling && isControllable) {
    Vector3 v = transform().forward() * movingVec.y;
    // The vertical speed is carried over, otherwise gravity and jumps would be cancelled on each
    // step.
    v.y = body_->velocity().y;
    body_->set_velocity(v);
  }
  if (isInAir && !isHighFlying && tuning.canHighFly) body_->AddForce(Vector3::up() * kGlideLift);
}

}  // namespace wk
