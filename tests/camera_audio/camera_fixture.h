#pragma once
// The player world with a main camera that exists before the game flow controller starts, as in
// the gameplay scene: either a bare follow camera (HxCamera only, enabled) or the full rig of the
// content (intro flight first).
#include <gtest/gtest.h>

#include "camera_audio/camera_look_at.h"
#include "camera_audio/camera_path_mover.h"
#include "camera_audio/hx_camera.h"
#include "camera_audio/pinch_zoom.h"
#include "content/creatures/follow_camera_rig.h"
#include "platform/ui/event_system.h"
#include "support/player_fixture.h"

namespace wk::test {

class CameraFixture : public PlayerFixture {
 protected:
  static constexpr Vector3 kRestPos{0.0f, 3.0f, -6.0f};
  static constexpr Vector3 kRestAngles{12.0f, 0.0f, 0.0f};
  static constexpr Vector2 kWorldPoint{900.0f, 420.0f};  // a screen point off the HUD

  enum class Rig { kFollowOnly, kContent };

  // Reloads the scene with the camera built in it, then starts the run again.
  void BuildScene(Rig rig) {
    engine.scenes().Register("CameraScene", [this, rig] {
      Build();
      cameraObject = rig == Rig::kContent ? &content::BuildFollowCamera(ReskinGameType::Amberfall) : &BareCamera();
      camera = cameraObject->GetComponent<HxCamera>();
      JoinRun(*cameraObject);
    });
    engine.scenes().LoadScene("CameraScene");
    engine.Frame(0.0);
    engine.Frame(0.0);
    StartRun();
    Ground();
  }

  GameObject& BareCamera() {
    GameObject* cam = engine.CreateGameObject("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform().SetPosition({0, 30, -40});
    auto* c = cam->AddComponent<HxCamera>();
    c->startingLocalPos = {0.0f, 12.0f, 20.0f};
    c->startingLocalAngles = {30.0f, 180.0f, 0.0f};
    c->targetPos = kRestPos;
    c->targetRotation = kRestAngles;
    return *cam;
  }

  EventSystem& Events() { return EventSystem::Of(engine); }
  Vector3 CameraLocal() const { return cameraObject->transform().localPosition(); }
  float DistanceFromRest() const { return Vector3::Distance(CameraLocal(), camera->targetPos); }
  bool WaitForRest(double seconds = 20.0) {
    return RunUntil([&] { return !camera->startingRotation && player->IsCameraRotationComplete(); }, seconds);
  }
  // A drag of `pixels` to the right by pointer `id`, over `frames` frames, released at the end.
  void Drag(int id, float pixels, int frames, bool release = true) {
    Vector2 at = kWorldPoint;
    Events().PointerDown(id, at);
    Frames(1);
    for (int i = 0; i < frames; ++i) {
      at.x += pixels / static_cast<float>(frames);
      Events().PointerMove(id, at);
      Frames(1);
    }
    if (release) {
      Events().PointerUp(id, at);
      Frames(1);
    }
  }

  GameObject* cameraObject = nullptr;
  HxCamera* camera = nullptr;
};

}  // namespace wk::test
