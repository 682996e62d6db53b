// Zoom: two fingers pinching and the mouse wheel change the lens within its limits.
#include <gtest/gtest.h>

#include "camera_fixture.h"

namespace wk {
namespace {

using test::CameraFixture;

class PinchZoomTest : public CameraFixture {
 protected:
  void SetUp() override {
    BuildScene(Rig::kFollowOnly);
    zoom = cameraObject->AddComponent<PinchZoom>();
    zoom->minFieldOfView = 30.0f;
    zoom->maxFieldOfView = 75.0f;
    zoom->fieldOfView = 60.0f;
    Frames(1);
  }
  // Both fingers move apart by `spread` pixels each, in `steps` frames.
  void Pinch(float spread, int steps) {
    Vector2 a{600, 400};
    Vector2 b{800, 400};
    Events().PointerDown(0, a);
    Events().PointerDown(1, b);
    Frames(1);
    for (int i = 0; i < steps; ++i) {
      a.x -= spread / static_cast<float>(steps);
      b.x += spread / static_cast<float>(steps);
      Events().PointerMove(0, a);
      Events().PointerMove(1, b);
      Frames(1);
    }
    Events().PointerUp(0, a);
    Events().PointerUp(1, b);
    Frames(1);
  }
  PinchZoom* zoom = nullptr;
};

TEST_F(PinchZoomTest, SpreadingTheFingersNarrowsTheViewAndPinchingWidensIt) {
  Pinch(10.0f, 5);  // 20 px further apart
  EXPECT_NEAR(zoom->fieldOfView, 50.0f, 1e-3f);
  Pinch(-10.0f, 5);
  EXPECT_NEAR(zoom->fieldOfView, 60.0f, 1e-3f);
  Pinch(100.0f, 10);
  EXPECT_FLOAT_EQ(zoom->fieldOfView, 30.0f) << "held at the narrowest";
  Pinch(-90.0f, 10);  // from 200 px apart to 20
  EXPECT_FLOAT_EQ(zoom->fieldOfView, 75.0f) << "held at the widest";
}

TEST_F(PinchZoomTest, OneFingerDoesNotZoom) {
  Drag(0, 200.0f, 10);
  EXPECT_FLOAT_EQ(zoom->fieldOfView, 60.0f);
}

TEST_F(PinchZoomTest, TheWheelZoomsOncePerTurn) {
  engine.input().Scroll(1.0f);  // one notch away from the user
  Frames(1);
  EXPECT_NEAR(zoom->fieldOfView, 50.0f, 1e-3f);
  Frames(3);
  EXPECT_NEAR(zoom->fieldOfView, 50.0f, 1e-3f) << "a turn is used once";
  engine.input().Scroll(-1.0f);
  engine.input().Scroll(-1.0f);  // two notches in one frame add up
  Frames(1);
  EXPECT_NEAR(zoom->fieldOfView, 70.0f, 1e-3f);
  engine.input().Scroll(-3.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(zoom->fieldOfView, 75.0f) << "held at the widest";
}

TEST_F(PinchZoomTest, AnOrthographicLensChangesItsSizeWithAFloor) {
  zoom->orthographic = true;
  zoom->orthographicSize = 40.0f;
  engine.input().Scroll(-1.0f);
  Frames(1);
  EXPECT_NEAR(zoom->orthographicSize, 50.0f, 1e-3f);
  EXPECT_FLOAT_EQ(zoom->fieldOfView, 60.0f);
  engine.input().Scroll(5.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(zoom->orthographicSize, 30.0f);
}

}  // namespace
}  // namespace wk
