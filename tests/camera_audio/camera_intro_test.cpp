// The offline intro: the look-at flight along the scripted path around the creature, then the
// follow camera's opening move, and only then may the creature move.
#include <gtest/gtest.h>

#include "camera_fixture.h"

namespace wk {
namespace {

using test::CameraFixture;

// Follows the camera's handover from the look-at flight to the follow camera, in simulated time.
// SetUp builds the content rig before it spawns the player, because the spawned creature sets the
// flight speed and the flight's delay counts from its placing. The tests then either let the
// flight run out or cut it short.
class CameraIntroTest : public CameraFixture {
 protected:
  void SetUp() override {
    BuildScene(Rig::kContent);
    lookAt = cameraObject->GetComponent<CameraLookAt>();
    mover = cameraObject->GetComponent<CameraPathMover>();
    ASSERT_NE(lookAt, nullptr);
    ASSERT_NE(mover, nullptr);
    path = &mover->path->gameObject();
    ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
  }
  // The angle between the camera's forward direction and the line to the look-at target, zero when
  // it points straight at it. The target must be set.
  float LookError() const {
    const Vector3 toHead = (lookAt->target()->transform().position() - cameraObject->transform().position()).normalized();
    return Vector3::Angle(cameraObject->transform().forward(), toHead);
  }

  CameraLookAt* lookAt = nullptr;
  CameraPathMover* mover = nullptr;
  GameObject* path = nullptr;
};

TEST_F(CameraIntroTest, TheIntroFliesThePathLookingAtTheHeadThenHandsOverToTheFollowCamera) {
  ASSERT_NE(lookAt->target(), nullptr);
  EXPECT_EQ(lookAt->target()->name(), "TargetHead");
  EXPECT_FALSE(camera->enabled()) << "the follow camera waits for the intro";
  EXPECT_FLOAT_EQ(lookAt->speed, player->myScale * 4.0f) << "the creature set the flight speed";

  // The two waits bracket the 1.5 s delay: no flight at 1.4 s, a flight at 1.6 s.
  Seconds(1.4);
  EXPECT_FALSE(mover->isMoving());
  EXPECT_FALSE(path->activeSelf());
  Seconds(0.2);
  ASSERT_TRUE(mover->isMoving()) << "1.5 s after the player was placed";
  EXPECT_TRUE(path->activeSelf());
  EXPECT_EQ(path->transform().parent(), &player->transform());
  EXPECT_NEAR(path->transform().localPosition().y, 2.068001f, 1e-4f);
  EXPECT_FLOAT_EQ(mover->speed, lookAt->speed);

  while (mover->isMoving()) {
    Frames(1);
    ASSERT_LT(LookError(), 0.5f) << "it keeps the head in view";
    // The same move is asked for again after the handover and then makes the creature run, so it
    // is the intro that holds it here.
    player->Move({0, 6});
    ASSERT_EQ(player->State(), Constants::kPlayerIdle) << "no moving during the intro";
  }
  EXPECT_TRUE(camera->enabled()) << "the path's end handed the camera back";
  ASSERT_TRUE(WaitForRest());
  EXPECT_FALSE(lookAt->enabled());
  EXPECT_FALSE(path->activeSelf());
  EXPECT_EQ(CameraLocal(), camera->targetPos);
  player->Move({0, 6});
  EXPECT_EQ(player->State(), Constants::kPlayerRunning);
}

TEST_F(CameraIntroTest, SetNormalValuesStopsAFlightWhenAsked) {
  // Half a second past the start delay, so the flight is under way.
  Seconds(2.0);
  ASSERT_TRUE(mover->isMoving());
  camera->SetNormalValues(true);
  EXPECT_FALSE(mover->isMoving());
  EXPECT_FALSE(lookAt->enabled());
  EXPECT_FALSE(path->activeSelf());
  // No frame has run since the call, so the camera must be put at rest at once, without an opening
  // move.
  EXPECT_EQ(CameraLocal(), camera->targetPos);
  EXPECT_EQ(camera->state, Constants::kCameraBack);
}

}  // namespace
}  // namespace wk
