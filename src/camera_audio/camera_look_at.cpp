/*
 * Waits for the player to be placed, then either hands over to HxCamera (online) or starts the
 * intro flight after a delay. CameraPathMover moves the camera; this class only turns it, in
 * LateUpdate, after the frame's movement in Update.
 */
#include "camera_audio/camera_look_at.h"

#include "camera_audio/camera_path_mover.h"
#include "camera_audio/hx_camera.h"
#include "gameflow/game_controller.h"
#include "player/hx_player.h"

namespace wk {

const OperationTable& CameraLookAt::Operations() const {
  static const OperationTable table = OperationTable::Of<CameraLookAt>({
      {"StartMove", &CameraLookAt::StartMove},
      {"RevertToNormalCamera", &CameraLookAt::RevertToNormalCamera},
  });
  return table;
}

void CameraLookAt::Start() {
  GameController* gc = run ? run->game.get() : nullptr;
  if (!gc) return;
  initSource_ = Ref<GameController>(gc);
  // The one-time subscription is used up here, so the source is dropped first and OnDestroy will
  // not try to remove it again.
  initToken_ = gc->onInitPlayer.AddOnce([this](bool isOnline) {
    initSource_.Reset();
    OnPlayerInit(isOnline);
  });
}

void CameraLookAt::OnDestroy() {
  if (initSource_) initSource_->onInitPlayer.Remove(initToken_);
  initSource_.Reset();
  CancelInvoke();
}

void CameraLookAt::OnPlayerInit(bool isOnlineGame) {
  HxPlayer* player = run ? run->player.get() : nullptr;
  if (!player) return;
  playerRoot_ = Ref<GameObject>(&player->gameObject());
  Transform* head = player->transform().Find("TargetHead");
  // Without a head the target stays empty and LateUpdate leaves the rotation alone.
  target_ = Ref<GameObject>(head ? &head->gameObject() : nullptr);
  if (isOnlineGame) {
    RevertToNormalCamera();
    return;
  }
  Invoke("StartMove", kIntroDelay);
}

void CameraLookAt::StartMove() {
  if (!pathMover || !pathMover->path || !playerRoot_) return;
  GameObject& path = pathMover->path->gameObject();
  // Parented without keeping the world pose, then placed by local values, so the path follows the
  // creature while it moves.
  path.transform().SetParent(&playerRoot_->transform(), false);
  path.transform().SetLocalScale(Vector3::one());
  path.transform().SetLocalPosition(pathLocalPosition);
  path.transform().SetLocalEulerAngles(pathLocalEulerAngles);
  path.SetActive(true);
  pathMover->speed = speed;
  pathMover->StartMove();
}

void CameraLookAt::RevertToNormalCamera() {
  if (auto* camera = GetComponent<HxCamera>()) camera->set_enabled(true);
}

void CameraLookAt::LateUpdate() {
  if (target_) transform().LookAt(target_->transform());
}

}  // namespace wk
