#pragma once
// HxCamera: the main camera's pose behind the creature. The game flow controller parents the
// camera to the creature's root, so the camera moves and turns with it; HxCamera manages only the
// local pose: the opening move from a start pose to rest (offline), a one-finger or mouse drag
// that orbits the creature, and a gradual return to rest after an orbit.
//
// The creature may not move before the opening move ends: onCameraRotationComplete is raised
// then, and the creature's controller lets it move.
//
// Pointers come from the UI event system: while touches are down the touch rule applies (exactly
// one moving finger orbits), otherwise the mouse rule (a held first button orbits). Pointers that
// went down on the HUD are left to it, and nothing orbits while the joystick is held.
#include "camera_audio/camera_pointer_input.h"
#include "common/constants.h"
#include "common/run_services.h"
#include "platform/events/event.h"
#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace wk {

class GameController;

class HxCamera : public RunBehaviour {
 public:
  static constexpr float kOnlineStartDelay = 0.25f;
  static constexpr float kTurnInDistance = 25.0f;  // the opening move starts turning from here
  static constexpr float kRestDistance = 0.1f;     // the opening move ends closer than this
  static constexpr float kRevertRate = 3.0f;
  static constexpr float kRevertDoneDistance = 0.05f;
  static constexpr float kTouchOrbitPerPixel = 0.1f;
  static constexpr float kMouseAxisPerPixel = 0.1f;

  Event<> onCameraRotationComplete;
  // Raised at the end of every late update, once the camera has its pose for the frame (what keeps
  // it clear of obstacles acts then).
  Event<> onPosed;

  // Settings (scene).
  float speed = 5.0f;  // degrees of orbit per unit of drag
  bool changeZPos = false;
  bool isRotationInverted = false;
  Vector3 startingLocalPos;
  Vector3 startingLocalAngles;
  Vector3 targetPos;       // resting local position
  Vector3 targetRotation;  // resting local Euler angles
  Ref<GameObject> targetTransform;  // alternative orbit centre

  // State.
  Vector3 posDiff;
  Vector3 angleDiff;
  bool shouldRevert = false;
  bool startingRotation = false;
  Constants::CameraState state = Constants::kCameraBack;

  // The creature's "AttackCheckCollider" child, once the player is placed.
  GameObject* target() const { return target_.get(); }

  void RegisterForPlayerInitEvent();
  void OnPlayerInit(bool isOnlineGame);
  void SetNormalValues(bool stopSplineMove);
  void DisableStartingRotation();

  const OperationTable& Operations() const override;

 protected:
  void OnEnable() override { pointers_.Reset(); }
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Pose();
  void OpeningStep(float dt);
  // True when a pointer rule took the frame (orbiting or holding still).
  bool PointerRule();
  void Orbit(float value, bool touch);
  void RevertStep(float dt);
  void RecordDiffs();
  bool JoystickInUse() const;

  Ref<GameObject> target_;
  CameraPointerInput pointers_;
  Ref<GameController> initSource_;
  EventToken initToken_ = 0;
};

}  // namespace wk
