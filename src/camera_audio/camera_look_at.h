#pragma once
// CameraLookAt: keeps the camera looking at the creature's head while it flies a scripted path:
// the offline intro (started 1.5 s after the player is placed) and short cinematic moments. The
// scene binds the path's end to RevertToNormalCamera, which hands the camera back to HxCamera.
#include "common/run_services.h"
#include "platform/events/event.h"
#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace wk {

class CameraPathMover;
class GameController;

class CameraLookAt : public RunBehaviour {
 public:
  static constexpr float kIntroDelay = 1.5f;

  float speed = 5.0f;  // path speed; the creature sets its scale × 4 at start
  Ref<CameraPathMover> pathMover;  // on this camera; its path is the intro path
  // Where the intro path sits on the creature's root (scene).
  Vector3 pathLocalPosition;
  Vector3 pathLocalEulerAngles;

  void SetSpeed(float s) { speed = s; }
  void StartMove();
  void RevertToNormalCamera();
  GameObject* target() const { return target_.get(); }

  const OperationTable& Operations() const override;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OnPlayerInit(bool isOnlineGame);

  Ref<GameObject> target_;
  Ref<GameObject> playerRoot_;
  Ref<GameController> initSource_;
  EventToken initToken_ = 0;
};

}  // namespace wk
