#include "content/creatures/follow_camera_rig.h"

#include "camera_audio/camera_clearance.h"
#include "camera_audio/camera_look_at.h"
#include "camera_audio/camera_path_mover.h"
#include "camera_audio/camera_shake.h"
#include "camera_audio/hx_camera.h"
#include "camera_audio/pinch_zoom.h"
#include "content/creatures/creature_spec.h"
#include "content/world/game_layers.h"
#include "platform/audio/audio_listener.h"
#include "platform/scene/game_object.h"

namespace wk::content {

GameObject& BuildFollowCamera(ReskinGameType variant, Transform* parent) {
  GameObject* cam = GameObject::Create("Main Camera", parent);
  cam->transform().SetPosition({0.0f, 30.0f, -40.0f});
  EquipFollowCamera(*cam, variant);
  return *cam;
}

void EquipFollowCamera(GameObject& camera, ReskinGameType variant) {
  const CreatureSpec& s = CreatureSpecFor(variant);
  GameObject* cam = &camera;
  cam->set_tag("MainCamera");
  if (!cam->GetComponent<AudioListener>()) cam->AddComponent<AudioListener>();

  auto* follow = cam->AddComponent<HxCamera>();
  follow->speed = 5.0f;
  follow->startingLocalPos = s.cameraStartPos;
  follow->startingLocalAngles = s.cameraStartAngles;
  follow->targetPos = s.cameraRestPos;
  follow->targetRotation = s.cameraRestAngles;
  follow->set_enabled(false);  // the intro flight comes first
  // After HxCamera: out of trunks, rocks, crowns and hills, whatever the slope.
  auto* clearance = cam->AddComponent<CameraClearance>();
  clearance->solidMask = (1 << 0) | (1 << kTerrainLayer);
  clearance->blockerMask = 1 << kCameraBlockLayer;
  clearance->groundMask = 1 << kTerrainLayer;

  // The intro sweeps from beside the head out and round to behind the creature, in the path's
  // own space (the path is turned a quarter round on the creature's root).
  GameObject* pathObject = GameObject::Create("CameraIntroPath", cam->transform().parent());
  auto* path = pathObject->AddComponent<CameraPath>();
  path->points = {{0.0f, 0.0f, 0.0f}, {2.5f, 0.6f, 2.5f}, {5.0f, 1.4f, 0.0f}, {6.5f, 2.4f, -3.0f}, {7.0f, 3.0f, -6.0f}};
  pathObject->SetActive(false);
  auto* mover = cam->AddComponent<CameraPathMover>();
  mover->path = Ref<CameraPath>(path);

  auto* lookAt = cam->AddComponent<CameraLookAt>();
  lookAt->pathMover = Ref<CameraPathMover>(mover);
  lookAt->pathLocalPosition = {-0.06399586f, 2.068001f, 1.22649f};
  lookAt->pathLocalEulerAngles = {0.0f, -92.76189f, 0.0f};
  mover->onPathComplete.Add([lookAt] { lookAt->RevertToNormalCamera(); });

  auto* zoom = cam->AddComponent<PinchZoom>();
  zoom->minFieldOfView = 30.0f;
  zoom->maxFieldOfView = 75.0f;
  cam->AddComponent<CameraShake>();
}

}  // namespace wk::content
