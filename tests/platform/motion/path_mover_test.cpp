// Scripted flights along a path, aimed at a target, and effects that home onto
// a target.
#include "platform/motion/path_mover.h"

#include "platform/motion/homing_mover.h"
#include "platform/motion/look_at_constraint.h"
#include "platform/scene/exclusive_lease.h"
#include "support/engine_fixture.h"

namespace wk {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PathMoverTest : public test::EngineTest {
 protected:
  GameObject* creature = nullptr;
  WaypointPath* path = nullptr;
  GameObject* camera = nullptr;
  PathMover* mover = nullptr;
  int completions = 0;

  void SetUp() override {
    creature = engine.CreateGameObject("creature");
    // The path is a child of the creature and its points are local to it, so moving the creature
    // moves the flight.
    GameObject* pathObject = engine.CreateGameObject("intro path", &creature->transform());
    path = pathObject->AddComponent<WaypointPath>();
    path->points = {{0, 2, -6}, {6, 2, 0}, {6, 2, 6}};  // 6√2 then 6: about 14.49 units
    camera = engine.CreateGameObject("camera");
    mover = camera->AddComponent<PathMover>();
    mover->path = path;
    mover->speed = 6.0f;
    mover->onPathComplete.Add([this] { ++completions; });
  }
};

TEST_F(PathMoverTest, FliesAtItsSpeedThroughThePointsAndCompletesOnceAtTheLast) {
  mover->StartMove();
  // StartMove places the camera on the first point at once, before a frame runs.
  ExpectNear(camera->transform().position(), {0, 2, -6});
  Seconds(1.0);
  // 6 units lie within the first leg of about 8.49, so the straight distance from the start equals
  // the distance flown.
  EXPECT_NEAR(mover->distanceTravelled(), 6.0f, 0.01f);
  EXPECT_NEAR(Vector3::Distance(camera->transform().position(), {0, 2, -6}), 6.0f, 0.01f) << "still on the first leg";
  Seconds(1.5);  // 15 units: past the corner, onto the last point
  EXPECT_FALSE(mover->isMoving());
  ExpectNear(camera->transform().position(), {6, 2, 6});
  EXPECT_EQ(completions, 1);
  Seconds(1.0);
  EXPECT_EQ(completions, 1);
}

TEST_F(PathMoverTest, ALongFrameCrossesSeveralPointsWithoutOvershooting) {
  mover->speed = 100.0f;
  mover->StartMove();
  engine.Frame(0.1);  // 10 units in one step: through the corner at (6, 2, 0)
  // The first leg uses 6√2, about 8.49, of the 10 units; the other 1.51 carry on along +Z, giving
  // (6, 2, 1.51). Dropping that remainder at the corner would make the speed depend on the frame
  // rate.
  ExpectNear(camera->transform().position(), Vector3{6, 2, 0} + Vector3{0, 0, 10.0f - 6.0f * 1.41421356f}, 0.01f);
  // Another 10 units would end about 5.5 past the path, so the mover is held at the last point.
  engine.Frame(0.1);
  ExpectNear(camera->transform().position(), {6, 2, 6});
  EXPECT_EQ(completions, 1);
}

TEST_F(PathMoverTest, ThePathRidesOnItsParentAndStopEndsTheFlightSilently) {
  creature->transform().SetPosition({100, 0, 0});
  mover->StartMove();
  ExpectNear(camera->transform().position(), {100, 2, -6});
  Seconds(0.5);
  // Stopped 3 units into the flight: the camera stays where it is, and no completion is raised,
  // because the end was not reached.
  mover->Stop();
  const Vector3 stoppedAt = camera->transform().position();
  Seconds(3.0);
  ExpectNear(camera->transform().position(), stoppedAt);
  EXPECT_EQ(completions, 0);
}

TEST_F(PathMoverTest, FrozenWithTheGameUnlessOnUnscaledTime) {
  Time::SetTimeScale(0.0f);
  mover->StartMove();
  Seconds(1.0);
  EXPECT_FLOAT_EQ(mover->distanceTravelled(), 0.0f);
  // The flag is read during the flight, so the frozen mover gets going without a new StartMove.
  mover->unscaledTime = true;
  Seconds(1.0);
  EXPECT_NEAR(mover->distanceTravelled(), 6.0f, 0.01f);
  // The time scale is set through a static call rather than on this test's engine, so it is put
  // back to 1.
  Time::SetTimeScale(1.0f);
}

TEST_F(PathMoverTest, NoPathOrAnEmptyPathNeverStarts) {
  path->points.clear();
  mover->StartMove();
  EXPECT_FALSE(mover->isMoving());
  mover->path = nullptr;
  mover->StartMove();
  Seconds(0.5);
  EXPECT_FALSE(mover->isMoving());
  EXPECT_EQ(completions, 0);
}

// The intended use: a cinematic takes the lease, flies the camera around the
// creature while it looks at the creature's head, and gives the lease back when
// the flight ends.
TEST_F(PathMoverTest, ACinematicFlightHoldsTheLeaseAndLooksAtItsTargetAllTheWay) {
  GameObject* head = engine.CreateGameObject("TargetHead", &creature->transform());
  head->transform().SetLocalPosition({0, 1.5f, 0});
  auto* look = camera->AddComponent<LookAtConstraint>();
  look->target = head;
  auto* lease = engine.CreateGameObject("director")->AddComponent<ExclusiveLease>();
  bool restored = false;
  lease->onFreed.Add([&] { restored = true; });
  // Reaching the last point releases the lease, which in turn raises onFreed and sets restored.
  // Without this handler the lease would still be held after the flight.
  mover->onPathComplete.Add([&] { lease->Release(*mover); });

  // The lease is free, so the request is granted and its callback starts the flight before the
  // loop below first asks isMoving.
  ASSERT_EQ(lease->Request(*mover, IfBusy::kWait, [&] { mover->StartMove(); }), LeaseAnswer::kGranted);
  // About 14.49 units at 6 per second take some 145 frames at 60 per second; the limit of 200
  // leaves room and stops a flight that does not end from hanging the test.
  for (int i = 0; i < 200 && mover->isMoving(); ++i) {
    Frames(1);
    const Vector3 toHead = (head->transform().position() - camera->transform().position()).normalized();
    // A dot product of 0.999 allows roughly 2.6 degrees between the view and the head.
    EXPECT_GT(Vector3::Dot(camera->transform().forward(), toHead), 0.999f) << "frame " << i;
  }
  EXPECT_TRUE(restored);
  EXPECT_FALSE(lease->IsHeld());
}

class HomingMoverTest : public test::EngineTest {
 protected:
  GameObject* target = nullptr;
  GameObject* shot = nullptr;
  HomingMover* homing = nullptr;
  int arrivals = 0;
  void SetUp() override {
    target = engine.CreateGameObject("effectHitTarget");
    target->transform().SetPosition({0, 0, 10});
    shot = engine.CreateGameObject("shot");
    homing = shot->AddComponent<HomingMover>();
    homing->speed = 5.0f;
    homing->target = target;
    homing->onArrived.Add([this] { ++arrivals; });
  }
};

TEST_F(HomingMoverTest, FliesStraightAtTheTargetAtItsSpeedAndFacesIt) {
  Seconds(1.0);
  ExpectNear(shot->transform().position(), {0, 0, 5}, 0.01f);
  ExpectNear(shot->transform().forward(), {0, 0, 1});
  // The shot is at (0, 0, 5), so this places the target straight along +X from it. One frame is
  // enough to face the new direction: the turn is not eased.
  target->transform().SetPosition({5, 0, 5});  // dodges sideways
  Frames(1);
  ExpectNear(shot->transform().forward(), {1, 0, 0});
  EXPECT_EQ(arrivals, 0);
}

TEST_F(HomingMoverTest, ArrivesOnceWithoutOvershootingAndFollowsAfterwards) {
  // Three seconds allow 15 units for a distance of 10, so the step that would pass the target has
  // to end on it.
  Seconds(3.0);
  ExpectNear(shot->transform().position(), {0, 0, 10});
  EXPECT_EQ(arrivals, 1);
  // The shot keeps following after it has arrived, but catching up again is not a second arrival.
  target->transform().SetPosition({0, 0, 11});
  Seconds(1.0);
  ExpectNear(shot->transform().position(), {0, 0, 11});
  EXPECT_EQ(arrivals, 1);
  // SetTarget rearms the arrival even for the same object, and as the shot is already there it
  // arrives in the next frame.
  homing->SetTarget(target);
  Frames(1);
  EXPECT_EQ(arrivals, 2) << "a new aim arrives afresh";
}

TEST_F(HomingMoverTest, StaysWhereItIsOnceTheTargetIsGone) {
  Seconds(0.5);
  const Vector3 at = shot->transform().position();
  // The shot has flown 2.5 of its 10 units. Losing the target ends the movement and does not count
  // as arriving.
  engine.Destroy(target);
  Seconds(1.0);
  ExpectNear(shot->transform().position(), at);
  EXPECT_EQ(arrivals, 0);
}

}  // namespace
}  // namespace wk
