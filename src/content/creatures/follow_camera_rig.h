#pragma once
// The scene's main camera as the player creature needs it: tagged "MainCamera", with an audio
// listener, HxCamera (off until the intro flight ends), CameraLookAt with the intro path and its
// mover, PinchZoom and CameraShake. The path's end hands the camera back to HxCamera. The poses
// come from the variant's creature record.
#include "common/constants.h"

namespace wk {
class GameObject;
class Transform;
}  // namespace wk

namespace wk::content {

// Gives the scene's main camera the follow components (and an audio listener if it has none).
void EquipFollowCamera(GameObject& camera, ReskinGameType variant);
// A main camera of its own, equipped.
GameObject& BuildFollowCamera(ReskinGameType variant, Transform* parent = nullptr);

}  // namespace wk::content
