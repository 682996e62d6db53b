/*
 * Poses the follow camera in local space once per late frame, then raises onPosed for those who
 * adjust the result. When the player is placed, an offline game starts the opening move towards
 * targetPos, while an online one goes to the normal pose after a delay. DisableStartingRotation
 * ends both ways in. From then on a pointer orbits the camera, and once it is released the camera
 * eases back to targetPos and targetRotation.
 */
#include "camera_audio/hx_camera.h"

#include <algorithm>
#include <cmath>

#include "camera_audio/camera_look_at.h"
#include "camera_audio/camera_path_mover.h"
#include "gameflow/game_controller.h"
#include "platform/math/quaternion.h"
#include "platform/scene/engine.h"
#include "platform/time/time_state.h"
#include "player/hx_player.h"

namespace wk {
namespace {

// Spherical interpolation of positions: the direction turns along the great arc while the length
// changes linearly, as engines do for Vector3 slerp.
Vector3 SlerpVector(Vector3 a, Vector3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float la = a.magnitude();
  const float lb = b.magnitude();
  // A vector of almost no length has no direction to turn, so a straight blend is used.
  if (la < 1e-6f || lb < 1e-6f) return Vector3::Lerp(a, b, t);
  const Vector3 da = a / la;
  const Vector3 db = b / lb;
  const float cosAngle = std::clamp(Vector3::Dot(da, db), -1.0f, 1.0f);
  const float angle = std::acos(cosAngle);
  // From (2,0,0) to (0,0,4) at t 0.5 the length is 3 and the direction has turned 45 of the 90
  // degrees.
  const float length = la + (lb - la) * t;
  // Nearly parallel vectors give a cross product too small to serve as an axis.
  if (angle < 1e-4f) return Vector3::Lerp(a, b, t);
  Vector3 axis = Vector3::Cross(da, db);
  if (axis.sqrMagnitude() < 1e-12f) {
    // Opposite directions: any axis at right angles will do.
    axis = Vector3::Cross(da, std::fabs(da.x) < 0.9f ? Vector3::right() : Vector3::up());
  }
  // The factor turns radians into the degrees AngleAxis expects.
  const Quaternion turn = Quaternion::AngleAxis(angle * t * 57.29578f, axis.normalized());
  return (turn * da) * length;
}

}  // namespace

const OperationTable& HxCamera::Operations() const {
  static const OperationTable table = OperationTable::Of<HxCamera>({
      {"DisableStartingRotation", &HxCamera::DisableStartingRotation},
  });
  return table;
}

void HxCamera::RegisterForPlayerInitEvent() {
  GameController* gc = run ? run->game.get() : nullptr;
  // A pending subscription is kept, so calling this twice does not run the start twice.
  if (!gc || initSource_) return;
  initSource_ = Ref<GameController>(gc);
  initToken_ = gc->onInitPlayer.AddOnce([this](bool isOnline) {
    initSource_.Reset();
    OnPlayerInit(isOnline);
  });
}

void HxCamera::OnDestroy() {
  onCameraRotationComplete.Clear();
  if (initSource_) initSource_->onInitPlayer.Remove(initToken_);
  initSource_.Reset();
  CancelInvoke();
}

void HxCamera::OnPlayerInit(bool isOnlineGame) {
  HxPlayer* player = run ? run->player.get() : nullptr;
  Transform* check = player ? player->transform().Find("AttackCheckCollider") : nullptr;
  target_ = Ref<GameObject>(check ? &check->gameObject() : nullptr);
  // Taken before the camera is moved to its starting pose, so the differences describe the pose it
  // had until now.
  RecordDiffs();
  if (isOnlineGame) {
    Invoke("DisableStartingRotation", kOnlineStartDelay);
    return;
  }
  transform().SetLocalPosition(startingLocalPos);
  transform().SetLocalEulerAngles(startingLocalAngles);
  state = Constants::kCameraStarting;
  startingRotation = true;
}

void HxCamera::RecordDiffs() {
  if (!target_) return;
  posDiff = transform().localPosition() - target_->transform().localPosition();
  angleDiff = transform().localEulerAngles() - target_->transform().localEulerAngles();
}

void HxCamera::DisableStartingRotation() {
  SetNormalValues(false);
  // SetNormalValues has just moved the camera, so the differences are measured again before
  // listeners hear of it.
  RecordDiffs();
  onCameraRotationComplete.Raise();
}

void HxCamera::SetNormalValues(bool stopSplineMove) {
  auto* lookAt = GetComponent<CameraLookAt>();
  auto* mover = GetComponent<CameraPathMover>();
  // The path object is switched off only if the look-at was still active. It has to be disabled
  // here, or it would go on turning the camera each late frame.
  if (lookAt && lookAt->enabled()) {
    if (mover && mover->path) mover->path->gameObject().SetActive(false);
    lookAt->set_enabled(false);
  }
  if (stopSplineMove && mover) mover->Stop();
  transform().SetLocalEulerAngles(targetRotation);
  transform().SetLocalPosition(targetPos);
  state = Constants::kCameraBack;
  startingRotation = false;
}

bool HxCamera::JoystickInUse() const {
  GameController* gc = run ? run->game.get() : nullptr;
  return gc && gc->UsingControls();
}

// ---- Every late frame --------------------------------------------------------------------------------

void HxCamera::LateUpdate() {
  Pose();
  onPosed.Raise();
}

void HxCamera::Pose() {
  // Refreshed even when the pose is not going to change, so that the first orbit step afterwards
  // covers one frame of movement and not a long gap.
  pointers_.Refresh(engine());
  if (!target_) return;
  const float dt = Time::deltaTime();
  if (startingRotation) {
    OpeningStep(dt);
    return;
  }
  if (state != Constants::kCameraBack && state != Constants::kCameraTop) return;
  // A pointer that holds the camera also holds off the return.
  if (PointerRule()) return;
  if (posDiff != Vector3::zero() && !JoystickInUse() && shouldRevert) RevertStep(dt);
}

void HxCamera::OpeningStep(float dt) {
  // Using dt as the fraction covers part of what remains each frame, so the move slows as it nears
  // the end: at 0.02 s, 2% of the rest.
  const Vector3 p = SlerpVector(transform().localPosition(), targetPos, dt);
  transform().SetLocalPosition(p);
  const float remaining = Vector3::Distance(p, targetPos);
  // The camera starts turning only near the end; until then just its position changes.
  if (remaining > kTurnInDistance) return;
  transform().SetLocalRotation(Quaternion::Lerp(transform().localRotation(), Quaternion::Euler(targetRotation), dt));
  // The last small gap is closed by a jump to the exact pose, as the easing alone would hardly
  // arrive.
  if (remaining < kRestDistance) DisableStartingRotation();
}

// True means a pointer has the camera, even if it did not move this frame. While touches are down
// the mouse is not looked at, and two touches off the HUD or a joystick in use leave the camera
// free to return.
bool HxCamera::PointerRule() {
  if (!pointers_.touches().empty()) {
    const std::vector<TrackedPointer> touches = pointers_.TouchesOffUI();
    if (JoystickInUse() || touches.size() != 1) return false;
    if (touches.front().delta != Vector2::zero()) Orbit(touches.front().delta.x * kTouchOrbitPerPixel, true);
    return true;
  }
  const auto& mouse = pointers_.heldMouse();
  if (!mouse || mouse->pressedOnUI || JoystickInUse()) return false;
  Orbit(mouse->delta.x * kMouseAxisPerPixel, false);
  return true;
}

void HxCamera::Orbit(float value, bool touch) {
  GameController* gc = run ? run->game.get() : nullptr;
  // Before the game has started the drag is swallowed: nothing turns, yet PointerRule still
  // reports the pointer as in control.
  if (!gc || gc->GameState() != Constants::kGameStateStarted) return;
  GameObject* centreObject = changeZPos && targetTransform ? targetTransform.get() : target_.get();
  // Touch and mouse turn opposite ways for the same horizontal movement, and isRotationInverted
  // flips both.
  Vector3 axis = touch ? Vector3::down() : Vector3::up();
  if (isRotationInverted) axis = -axis;
  transform().RotateAround(centreObject->transform().position(), axis, speed * value);
  // Arms the return, which RevertStep switches off again on arrival.
  shouldRevert = true;
}

void HxCamera::RevertStep(float dt) {
  transform().SetLocalPosition(Vector3::Lerp(transform().localPosition(), targetPos, kRevertRate * dt));
  transform().SetLocalRotation(Quaternion::Slerp(transform().localRotation(), Quaternion::Euler(targetRotation), kRevertRate * dt));
  // Only the position decides when the return is done; the rotation eases at the same rate and
  // stops with it.
  if (Vector3::Distance(transform().localPosition(), targetPos) <= kRevertDoneDistance) shouldRevert = false;
}

}  // namespace wk
