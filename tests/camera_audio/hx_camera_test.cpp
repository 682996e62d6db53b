// The follow camera: the opening move that holds the creature back, orbiting by touch and mouse,
// and the return to rest.
#include <gtest/gtest.h>

#include "camera_fixture.h"
#include "platform/ui/joystick.h"

namespace wk {
namespace {

using test::CameraFixture;

// Checks the follow camera in a scene that the shared fixture builds with the follow rig alone.
// Offline tests get a player at the origin in SetUp, and those about orbiting first wait for rest,
// because the opening move would otherwise still be changing the pose they compare against. Rest
// is judged in the creature's frame, CameraLocal() against targetPos, while orbiting is judged by
// world distance and angle about the target. The online fixture further down spawns no player in
// SetUp, so that its test can subscribe to the completion event and displace the camera before the
// creature is placed.
class HxCameraTest : public CameraFixture {
 protected:
  void SetUp() override {
    BuildScene(Rig::kFollowOnly);
    ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
  }
  // The fatal assertion returns from this helper only, so a test runs on after a wait that failed
  // and its later failures may be mere consequences.
  void SettleAtRest() { ASSERT_TRUE(WaitForRest()); }
};

TEST_F(HxCameraTest, TheCreatureIgnoresTheStickUntilTheOpeningMoveIsWithinATenthOfRest) {
  EXPECT_EQ(cameraObject->transform().parent(), &player->transform()) << "the camera rides on the creature";
  EXPECT_EQ(camera->state, Constants::kCameraStarting);
  EXPECT_TRUE(camera->startingRotation);
  ASSERT_EQ(camera->target(), &player->transform().Find("AttackCheckCollider")->gameObject());
  EXPECT_GT(DistanceFromRest(), 20.0f) << "it starts from the opening pose";

  int frames = 0;
  float lastDistance = DistanceFromRest();
  // The cap of 60 * 30 = 1800 frames keeps a move that never ends from hanging the test; the
  // ASSERT after the loop tells the two exits apart.
  while (camera->startingRotation && frames < 60 * 30) {
    player->Move({0, 6});  // the stick held forward all along
    EXPECT_EQ(player->State(), Constants::kPlayerIdle) << "frame " << frames;
    EXPECT_FALSE(player->IsCameraRotationComplete());
    // lastDistance was measured at the end of the previous pass, so this says that the flag stays
    // set only while the camera is a tenth or more from rest. The distance that ends the move is
    // not checked, since the loop exits first.
    EXPECT_GE(lastDistance, 0.1f);
    Frames(1);
    ++frames;
    lastDistance = DistanceFromRest();
  }
  ASSERT_FALSE(camera->startingRotation) << "the opening move ended";
  EXPECT_GT(frames, 60) << "a gradual move, not a jump";
  EXPECT_TRUE(player->IsCameraRotationComplete());
  EXPECT_EQ(camera->state, Constants::kCameraBack);
  // Exact equality, with no tolerance: the opening move ends on targetPos itself, unlike the
  // return from an orbit, which stops just short of it.
  EXPECT_EQ(CameraLocal(), camera->targetPos);
  player->Move({0, 6});
  EXPECT_EQ(player->State(), Constants::kPlayerRunning);
}

TEST_F(HxCameraTest, AOneFingerDragWhileTheJoystickIsHeldDoesNotOrbit) {
  SettleAtRest();
  joystick->SetVirtualInput({0.0f, 1.0f});
  Frames(1);
  ASSERT_TRUE(gc->UsingControls());
  const Vector3 before = CameraLocal();
  Drag(0, 300.0f, 20, false);
  EXPECT_EQ(CameraLocal(), before);
  EXPECT_FALSE(camera->shouldRevert);
  // Finger 0 is lifted and the stick centred before the second half, so that the next drag is a
  // lone finger; with two fingers down it would not orbit whatever the joystick did.
  Events().PointerUp(0, kWorldPoint);
  joystick->SetVirtualInput({0.0f, 0.0f});
  Frames(1);
  ASSERT_FALSE(gc->UsingControls());

  Drag(1, 300.0f, 20, false);
  EXPECT_GT(Vector3::Distance(CameraLocal(), before), 1.0f) << "without the joystick the same drag orbits";
  EXPECT_TRUE(camera->shouldRevert);
}

TEST_F(HxCameraTest, AFingerOrbitsAboutTheCreatureAtItsDistance) {
  SettleAtRest();
  const Vector3 centre = camera->target()->transform().position();
  const float radius = Vector3::Distance(cameraObject->transform().position(), centre);
  Drag(0, 200.0f, 10, false);
  EXPECT_NEAR(Vector3::Distance(cameraObject->transform().position(), centre), radius, 1e-3f);
  // targetPos is local to the creature, hence TransformPoint to bring both offsets into world
  // space about the same centre. Height is dropped before the angle is taken, so only the turn
  // about the vertical is measured.
  const Vector3 flat = cameraObject->transform().position() - centre;
  const Vector3 restFlat = player->transform().TransformPoint(camera->targetPos) - centre;
  // 200 px × 0.1 × speed 5 = 100 degrees about the vertical.
  EXPECT_NEAR(Vector3::Angle({flat.x, 0, flat.z}, {restFlat.x, 0, restFlat.z}), 100.0f, 1.0f);
}

TEST_F(HxCameraTest, TwoFingersNeverOrbit) {
  SettleAtRest();
  const Vector3 before = CameraLocal();
  Events().PointerDown(0, kWorldPoint);
  Events().PointerDown(1, {kWorldPoint.x - 200.0f, kWorldPoint.y});
  Frames(1);
  // Each finger travels 10 × 20 = 200 px, as far as the lone finger that turns the camera 100
  // degrees in the test above, so the unchanged pose comes from the finger count and not from too
  // short a drag.
  for (int i = 1; i <= 10; ++i) {
    Events().PointerMove(0, {kWorldPoint.x + 20.0f * static_cast<float>(i), kWorldPoint.y});
    Events().PointerMove(1, {kWorldPoint.x - 200.0f - 20.0f * static_cast<float>(i), kWorldPoint.y});
    Frames(1);
  }
  EXPECT_EQ(CameraLocal(), before);
}

TEST_F(HxCameraTest, AfterAMouseOrbitTheCameraReturnsAndStopsRevertingWithinFiveHundredths) {
  SettleAtRest();
  Drag(EventSystem::kMousePointerId, 150.0f, 15);
  ASSERT_TRUE(camera->shouldRevert);
  ASSERT_GT(DistanceFromRest(), 1.0f);
  ASSERT_TRUE(RunUntil([&] { return !camera->shouldRevert; }, 10.0)) << "it came back";
  EXPECT_LE(DistanceFromRest(), 0.05f);
  EXPECT_GT(DistanceFromRest(), 0.0f) << "the return eases in; it stops short of exact rest";
  const Vector3 stopped = CameraLocal();
  Seconds(1.0);
  EXPECT_EQ(CameraLocal(), stopped) << "no more reverting";
}

TEST_F(HxCameraTest, OrbitingNeedsTheRunToBeUnderWay) {
  SettleAtRest();
  Seconds(1.0);  // past the loading routine, which starts the run by itself
  gc->PauseGame(true);
  const Vector3 before = CameraLocal();
  Drag(EventSystem::kMousePointerId, 150.0f, 15);
  EXPECT_EQ(CameraLocal(), before);
  EXPECT_FALSE(camera->shouldRevert);
}

class HxCameraOnlineTest : public CameraFixture {
 protected:
  void SetUp() override { BuildScene(Rig::kFollowOnly); }
};

TEST_F(HxCameraOnlineTest, OnlineTheCameraRestsAQuarterSecondAfterThePlayerIsPlaced) {
  int completions = 0;
  camera->onCameraRotationComplete.Add([&] { ++completions; });
  // Moved away from rest first, so that the final equality shows the camera was brought there and
  // did not merely begin there.
  cameraObject->transform().SetPosition({5, 5, 5});
  GameObject* creature = engine.Instantiate("Amberfall/Player", {0, 0, 0}, Quaternion::identity());
  gc->InitializeItems(creature->GetComponent<HxPlayer>(), true);  // as joining a room does
  EXPECT_FALSE(camera->startingRotation) << "no flight online";
  // The two waits bracket the quarter second: no completion by 0.2 s and exactly one by 0.3 s, so
  // neither an immediate nor a repeated event passes.
  Seconds(0.2);
  EXPECT_EQ(completions, 0);
  Seconds(0.1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(CameraLocal(), camera->targetPos);
  EXPECT_EQ(camera->state, Constants::kCameraBack);
}

}  // namespace
}  // namespace wk
