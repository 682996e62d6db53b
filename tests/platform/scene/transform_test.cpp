/*
 * Checks how world and local poses follow from each other when objects are parented, moved and
 * reparented, and how inactivity passes down the hierarchy. Each test builds its objects through
 * the fixture's engine and reads the results back at once, without running a frame. Positions are
 * compared within 1e-4 because they pass through floating-point rotations.
 */
#include "support/engine_fixture.h"

namespace wk {
namespace {

class TransformTest : public test::EngineTest {};

TEST_F(TransformTest, ChildFollowsItsParent) {
  GameObject* parent = engine.CreateGameObject("p");
  GameObject* child = engine.CreateGameObject("c", &parent->transform());
  child->transform().SetLocalPosition({0, 0, 2});
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  Vector3 p = child->transform().position();
  // A 90° yaw turns the child's local +Z offset of 2 into world +X, so x is 10 + 2 = 12.
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  child->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(child->transform().localPosition().z, -10, 1e-4);  // world -X is local -Z after a 90° yaw
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked) {
  GameObject* a = engine.CreateGameObject("a");
  GameObject* b = engine.CreateGameObject("b");
  a->transform().SetPosition({1, 2, 3});
  b->transform().SetPosition({5, 5, 5});
  a->transform().SetParent(&b->transform(), true);
  EXPECT_NEAR(a->transform().position().x, 1, 1e-4);
  a->transform().SetParent(nullptr, false);
  // Keeping the world pose under b made a's local x 1 - 5 = -4. Detaching without keeping it
  // leaves that local value, which now counts as the world position.
  EXPECT_NEAR(a->transform().position().x, -4, 1e-4);
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectDeactivatesInTheHierarchy) {
  GameObject* off = engine.CreateGameObject("off");
  off->SetActive(false);
  GameObject* c = engine.CreateGameObject("c");
  c->transform().SetParent(&off->transform());
  EXPECT_FALSE(c->activeInHierarchy());
  c->transform().SetParent(nullptr);
  // The parent never changed c's own active flag, so detaching is enough to make it active again.
  EXPECT_TRUE(c->activeInHierarchy());
}

}  // namespace
}  // namespace wk
