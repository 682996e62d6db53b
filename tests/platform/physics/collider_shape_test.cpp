// Collider sizes follow the object's scale, and bounds are the world box of the shape.
#include "physics_fixture.h"

namespace wk {
namespace {

using test::PhysicsTest;

// One row holds a shape with its scale and turn, and the size its world-aligned box must then
// have. The unscaled dimensions are set in the test body, so a change there alters every expected
// size.
struct BoundsCase {
  const char* name;
  ColliderShape shape;
  Vector3 scale;
  Vector3 euler;
  Vector3 expectedSize;
};

class BoundsTest : public PhysicsTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(BoundsTest, BoundsAreTheWorldBoxOfTheScaledTurnedShape) {
  const BoundsCase& c = GetParam();
  GameObject* go = engine.CreateGameObject("thing");
  go->transform().SetPosition({1, 2, 3});
  go->transform().SetLocalScale(c.scale);
  go->transform().SetEulerAngles(c.euler);
  Collider* collider = nullptr;
  if (c.shape == ColliderShape::kBox) {
    auto* box = go->AddComponent<BoxCollider>();
    // Three different edges make a swapped axis show: a quarter turn about y changes {1, 2, 3}
    // into {3, 2, 1}.
    box->set_size({1, 2, 3});
    collider = box;
  } else if (c.shape == ColliderShape::kSphere) {
    collider = go->AddComponent<SphereCollider>();  // radius 0.5
  } else {
    collider = go->AddComponent<CapsuleCollider>();  // radius 0.5, height 2, along y
  }
  const Bounds b = collider->bounds();
  EXPECT_NEAR(Vector3::Distance(b.center, {1, 2, 3}), 0.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(b.size(), c.expectedSize), 0.0f, 1e-3f)
      << b.size().x << " " << b.size().y << " " << b.size().z;
  // The simulated shape has the same extent: rays from each side meet its faces.
  RaycastHit hit;
  // The ray runs down through the shape's centre, so it meets the top at centre plus half the
  // height. For ScaledBox that is 2 + 1 = 3. The second ray does the same along x and meets the
  // left face at 1 - 1 = 0.
  ASSERT_TRUE(Physics::Raycast({1, 50, 3}, Vector3::down(), hit));
  EXPECT_NEAR(hit.point.y, b.max().y, 5e-4f);
  ASSERT_TRUE(Physics::Raycast({-50, 2, 3}, Vector3::right(), hit));
  EXPECT_NEAR(hit.point.x, b.min().x, 5e-4f);
}

// A sphere stays round under uneven scale: radius 0.5 times the largest factor 3 is 1.5, so each
// side is 3. For CapsuleLaidDown the y scale doubles the height from 2 to 4 and leaves the radius
// at 0.5; the quarter turn about z then lays the 4 along x.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BoundsTest,
    ::testing::Values(BoundsCase{"Box", ColliderShape::kBox, {1, 1, 1}, {0, 0, 0}, {1, 2, 3}},
                      BoundsCase{"ScaledBox", ColliderShape::kBox, {2, 1, 0.5f}, {0, 0, 0}, {2, 2, 1.5f}},
                      BoundsCase{"TurnedBox", ColliderShape::kBox, {1, 1, 1}, {0, 90, 0}, {3, 2, 1}},
                      BoundsCase{"SphereTakesTheLargestScale", ColliderShape::kSphere, {1, 3, 2}, {0, 0, 0}, {3, 3, 3}},
                      BoundsCase{"Capsule", ColliderShape::kCapsule, {1, 1, 1}, {0, 0, 0}, {1, 2, 1}},
                      BoundsCase{"CapsuleLaidDown", ColliderShape::kCapsule, {1, 2, 1}, {0, 0, 90}, {4, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ResizingAColliderInPlayReshapesIt) {
  Ground();
  GameObject* ball = Sphere("ball", {0, 0.5f, 0}, 0.5f, true);
  Steps(20);
  // The centre is still near 0.5, so the grown ball starts half a unit deep in the ground. The 60
  // steps give it time to be pushed out to a centre height equal to its new radius.
  ball->GetComponent<SphereCollider>()->set_radius(1.0f);
  Steps(60);
  EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.02f);
  // Scale multiplies the radius, 1 x 2 = 2, so the resting height doubles as well.
  ball->transform().SetLocalScale({2, 2, 2});
  Steps(60);
  EXPECT_NEAR(ball->transform().position().y, 2.0f, 0.02f);
  EXPECT_THROW(ball->GetComponent<SphereCollider>()->set_radius(-1), std::invalid_argument);
  EXPECT_THROW(Box("bad", {}, {1, 1, 1}, false)->GetComponent<BoxCollider>()->set_size({1, -1, 1}), std::invalid_argument);
}

}  // namespace
}  // namespace wk
