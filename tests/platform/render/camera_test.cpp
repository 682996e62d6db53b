// Screen and viewport projections of the camera, and which camera is the main one.
#include <gtest/gtest.h>

#include "platform/math/mathf.h"
#include "render_fixture.h"

namespace wk {
namespace {

// Checks the camera's conversions between world, screen and rays against a 1280 by 720 screen, and
// the choice of main camera. Fixed points are compared with hand-computed pixels, then several
// poses send world points to the screen and back. Screen points carry the depth along the view
// direction in z, which is what makes the way back possible.
void ExpectNear(Vector3 a, Vector3 b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public test::RenderTest {};

TEST_F(CameraTest, ThePointAheadLandsInTheScreenCentreAndTheViewEdgeOnTheScreenEdge) {
  Vector3 centre = camera->WorldToScreenPoint({0, 0, 10});
  ExpectNear(centre, {640, 360, 10}, 1e-3f);
  // Vertical field of view 60: at distance 10 the top edge is 10 * tan(30) up.
  Vector3 top = camera->WorldToScreenPoint({0, 10.0f * std::tan(30.0f * Mathf::kDeg2Rad), 10});
  EXPECT_NEAR(top.y, 720.0f, 1e-2f);
  // The horizontal half extent is the vertical one times the aspect ratio: about 5.77 * 1.78 =
  // 10.26 at distance 10.
  Vector3 right = camera->WorldToScreenPoint({10.0f * std::tan(30.0f * Mathf::kDeg2Rad) * 1280.0f / 720.0f, 0, 10});
  EXPECT_NEAR(right.x, 1280.0f, 1e-2f);
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0.0f) << "behind the camera reads negative depth";
}

struct Pose {
  const char* what;
  Vector3 position;
  Vector3 euler;
  bool orthographic;
  ViewportRect rect;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<Pose> {};

TEST_P(CameraRoundTrip, ScreenPointsMapBackToTheWorldPointsAndRaysPassThroughThem) {
  const Pose& pose = GetParam();
  camera->transform().SetPosition(pose.position);
  camera->transform().SetEulerAngles(pose.euler);
  camera->orthographic = pose.orthographic;
  camera->rect = pose.rect;
  const Vector3 worldPoints[] = {{0, 0, 0}, {3, 1, 2}, {-4, 2, 7}, {1, -1, -3}};
  for (Vector3 world : worldPoints) {
    Vector3 screen = camera->WorldToScreenPoint(world);
    // Points at or before the near plane have no usable place on the screen, so the round trip
    // leaves them out.
    if (screen.z <= camera->nearClipPlane) continue;
    ExpectNear(camera->ScreenToWorldPoint(screen), world, 2e-3f);
    Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    Vector3 toPoint = world - ray.origin;
    // Projecting onto the ray gives its closest point to the world point; the two coincide only if
    // the ray really passes through it.
    float along = Vector3::Dot(toPoint, ray.direction);
    ExpectNear(ray.GetPoint(along), world, 2e-3f);
    EXPECT_GT(along, 0.0f) << "the ray runs forward into the scene";
  }
}

// Tests are named by index because the descriptions contain spaces and commas, which GoogleTest
// does not accept in names.
INSTANTIATE_TEST_SUITE_P(
    Poses, CameraRoundTrip,
    ::testing::Values(Pose{"behind, looking ahead", {0, 2, -10}, {0, 0, 0}, false, {}},
                      Pose{"turned and pitched", {8, 5, -6}, {25, -40, 0}, false, {}},
                      Pose{"rolled", {0, 1, -12}, {5, 10, 30}, false, {}},
                      Pose{"split-screen half", {-2, 3, -9}, {10, 15, 0}, false, {0.5f, 0, 0.5f, 1}},
                      Pose{"orthographic overhead", {0, 30, 0}, {90, 0, 0}, true, {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(CameraTest, AViewportRectOffsetsAndScalesScreenPoints) {
  camera->rect = {0.5f, 0.0f, 0.5f, 1.0f};  // right half of the screen
  // The right half starts at pixel 640 and is 640 wide, so its centre is at 640 + 320 = 960.
  Vector3 centre = camera->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 960.0f, 1e-2f);
  EXPECT_NEAR(centre.y, 360.0f, 1e-2f);
  EXPECT_NEAR(camera->aspect(), 640.0f / 720.0f, 1e-5f);
}

// A second tagged camera does not displace the first, but takes over once that one is disabled.
// With its tag removed too, the result is null, since the remaining tagged camera is still
// disabled.
TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), camera);
  GameObject* second = engine.CreateGameObject("second");
  second->set_tag(Camera::kMainCameraTag);
  Camera* other = second->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);
  camera->set_enabled(false);
  EXPECT_EQ(Camera::main(), other);
  second->set_tag("Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace wk
