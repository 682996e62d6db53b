// How bodies move: landing and resting, forces and their modes, drag, frozen axes, kinematic
// bodies driven by code, compounds, sleeping, and repeatable runs.
#include <cmath>

#include "platform/math/random.h"
#include "physics_fixture.h"

namespace wk {
namespace {

using test::PhysicsTest;

struct LandingCase {
  const char* name;
  bool sphere;
  float restHeight;  // centre height when resting on ground whose top is at 0
};

// PhysicsTest brings the engine and the shape helpers, WithParamInterface the cases; a test class
// that already has a fixture base cannot use TestWithParam, which brings a base of its own.
class LandingTest : public PhysicsTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, FallingBodyComesToRestOnTheGround) {
  const LandingCase& c = GetParam();
  Ground();
  GameObject* body = c.sphere ? Sphere("body", {0, 4, 0}, 0.5f, true) : Box("body", {0, 4, 0}, {1, 1, 1}, true);
  Steps(10);
  EXPECT_LT(body->transform().position().y, 4.0f) << "gravity pulls it down";
  // 150 steps of 0.02 s are three seconds. The fall of 3.5 units takes about 0.85 s, which leaves
  // the rest for any bounce or slide to die down.
  Steps(140);
  Vector3 p = body->transform().position();
  EXPECT_NEAR(p.y, c.restHeight, 0.02f);
  EXPECT_NEAR(p.x, 0.0f, 0.01f);
  EXPECT_NEAR(p.z, 0.0f, 0.01f);
  EXPECT_LT(body->GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LandingTest,
                         ::testing::Values(LandingCase{"Sphere", true, 0.5f}, LandingCase{"Box", false, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ForceCase {
  const char* name;
  ForceMode mode;
  float expectedSpeed;  // along x after one step, for 10 units on a body of mass 2
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, OnePushChangesVelocityByItsMode) {
  const ForceCase& c = GetParam();
  GameObject* go = Sphere("ball", {0, 10, 0}, 0.5f, true);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->set_mass(2.0f);
  // Gravity and angular drag are switched off so that the push is what changes the motion being
  // measured.
  rb->set_useGravity(false);
  rb->set_angularDrag(0.0f);
  Steps(1);
  rb->AddForce({10, 0, 0}, c.mode);
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f);
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << "a push acts for one step only";
  // Two steps of 0.02 s at the new speed give 0.04 s of travel. The step that takes the push
  // already moves the body with the changed velocity; moving first would leave it one step short.
  EXPECT_NEAR(go->transform().position().x, c.expectedSpeed * 0.04f, 1e-4f);
}

// Force and impulse are divided by the mass of 2, the other two modes ignore it. Force and
// acceleration act over the 0.02 s step, the others at once. For 10 units that makes 0.1, 0.2, 5
// and 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::kForce, 10.0f / 2.0f * 0.02f},
                                           ForceCase{"Acceleration", ForceMode::kAcceleration, 10.0f * 0.02f},
                                           ForceCase{"Impulse", ForceMode::kImpulse, 10.0f / 2.0f},
                                           ForceCase{"VelocityChange", ForceMode::kVelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TorqueImpulseSpinsAndForceAtAnOffsetTurnsTheBody) {
  GameObject* a = Sphere("a", {0, 10, 0}, 0.5f, true);
  GameObject* b = Sphere("b", {5, 10, 0}, 0.5f, true);
  for (GameObject* go : {a, b}) go->GetComponent<Rigidbody>()->set_useGravity(false);
  Steps(1);
  a->GetComponent<Rigidbody>()->AddTorque({0, 1, 0}, ForceMode::kVelocityChange);
  // A push along +x at the top of the ball: lever (0, 0.5, 0) × (1, 0, 0) turns it about -z.
  b->GetComponent<Rigidbody>()->AddForceAtPosition({1, 0, 0}, {5, 10.5f, 0}, ForceMode::kImpulse);
  Steps(1);
  // One step of angular drag takes 0.05 * 0.02 = 0.001 of the spin. The test sets no drag itself,
  // so 0.05 is the value a body starts with.
  EXPECT_NEAR(a->GetComponent<Rigidbody>()->angularVelocity().y, 1.0f - 0.05f * 0.02f, 1e-3f);
  // An off-centre push gives the same straight speed as a central one; the spin comes on top of
  // it.
  EXPECT_GT(b->GetComponent<Rigidbody>()->velocity().x, 0.9f);
  EXPECT_LT(b->GetComponent<Rigidbody>()->angularVelocity().z, -0.5f);
}

TEST_F(PhysicsTest, DragTakesItsShareOfTheVelocityEachStep) {
  auto* rb = Sphere("ball", {0, 10, 0}, 0.5f, true)->GetComponent<Rigidbody>();
  rb->set_useGravity(false);
  rb->set_drag(2.0f);
  rb->set_velocity({10, 0, 0});
  Steps(1);
  // Drag 2 over 0.02 s takes 4 percent of what is left in each step: 10 becomes 9.6, then 9.216.
  EXPECT_NEAR(rb->velocity().x, 10.0f * (1.0f - 2.0f * 0.02f), 1e-3f);
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, 10.0f * std::pow(1.0f - 2.0f * 0.02f, 2.0f), 1e-3f);
}

struct FreezeCase {
  const char* name;
  int constraints;
};

class FreezeTest : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, FrozenAxesHoldUnderForcesGravityAndTorque) {
  const int frozen = GetParam().constraints;
  GameObject* go = Box("box", {1, 5, 2}, {1, 1, 1}, true);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->set_constraints(frozen);
  const Vector3 start = go->transform().position();
  for (int i = 0; i < 30; ++i) {
    // The pushes are repeated because a force lasts one step. The upward 20 is more than the
    // weight of a body of mass 1, about 9.8, so a free Y axis clearly rises instead of hovering
    // near its start.
    rb->AddForce({30, 20, -30});
    rb->AddTorque({5, 5, 5});
    Steps(1);
  }
  const Vector3 p = go->transform().position();
  const Vector3 e = go->transform().rotation().eulerAngles();
  const int positionBits[3] = {RigidbodyConstraints::kFreezePositionX, RigidbodyConstraints::kFreezePositionY,
                               RigidbodyConstraints::kFreezePositionZ};
  const int rotationBits[3] = {RigidbodyConstraints::kFreezeRotationX, RigidbodyConstraints::kFreezeRotationY,
                               RigidbodyConstraints::kFreezeRotationZ};
  for (int axis = 0; axis < 3; ++axis) {
    if (frozen & positionBits[axis]) {
      EXPECT_NEAR(p[axis], start[axis], 1e-4f) << "position axis " << axis;
    } else {
      // Free axes must move, otherwise a mask that froze too much would pass unnoticed.
      EXPECT_GT(std::fabs(p[axis] - start[axis]), 0.1f) << "position axis " << axis << " moves";
    }
  }
  // The orientation can be held to identity when the three rotation bits are set together. With a
  // partial mask the free axes still turn the box, so the loop below checks the spin about the
  // frozen axes instead.
  if ((frozen & RigidbodyConstraints::kFreezeRotation) == RigidbodyConstraints::kFreezeRotation) {
    EXPECT_LT(Quaternion::Angle(go->transform().rotation(), Quaternion::identity()), 0.01f) << e.x << " " << e.y << " " << e.z;
  }
  for (int axis = 0; axis < 3; ++axis) {
    if (frozen & rotationBits[axis]) {
      EXPECT_NEAR(rb->angularVelocity()[axis], 0.0f, 1e-5f) << "rotation axis " << axis;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Masks, FreezeTest,
    ::testing::Values(FreezeCase{"None", RigidbodyConstraints::kNone},
                      FreezeCase{"PositionXZ", RigidbodyConstraints::kFreezePositionX | RigidbodyConstraints::kFreezePositionZ},
                      FreezeCase{"PositionY", RigidbodyConstraints::kFreezePositionY},
                      FreezeCase{"Rotation", RigidbodyConstraints::kFreezeRotation},
                      FreezeCase{"RotationXZ", RigidbodyConstraints::kFreezeRotationX | RigidbodyConstraints::kFreezeRotationZ},
                      FreezeCase{"All", RigidbodyConstraints::kFreezeAll}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ConstraintValuesAreTheUsualBits) {
  // The position axes use the bits 2, 4 and 8, which add up to 14; the rotation axes use 16, 32
  // and 64, which make 112. Together they give 126.
  EXPECT_EQ(RigidbodyConstraints::kFreezePosition, 14);
  EXPECT_EQ(RigidbodyConstraints::kFreezeRotation, 112);
  EXPECT_EQ(RigidbodyConstraints::kFreezeAll, 126);
  auto* rb = Box("box", {0, 0, 0}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
  // Bit 1 belongs to no axis, so a mask containing it is refused.
  EXPECT_THROW(rb->set_constraints(1), std::invalid_argument);
  EXPECT_THROW(rb->set_mass(0.0f), std::invalid_argument);
  EXPECT_THROW(rb->AddForce({NAN, 0, 0}), std::invalid_argument);
  EXPECT_EQ(rb->constraints(), RigidbodyConstraints::kNone) << "a rejected value changes nothing";
}

enum class Drive { kTransform, kMovePosition };

class KinematicPushTest : public PhysicsTest, public ::testing::WithParamInterface<Drive> {};

TEST_P(KinematicPushTest, KinematicBodyMovedByCodePushesADynamicOne) {
  Ground();
  GameObject* pusher = Box("pusher", {-3, 0.5f, 0}, {1, 1, 1}, true);
  auto* kin = pusher->GetComponent<Rigidbody>();
  kin->set_isKinematic(true);
  GameObject* crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1}, true);
  Steps(20);  // settle
  const float crateStart = crate->transform().position().x;
  for (int i = 0; i < 100; ++i) {
    // The next place is worked out from the transform, so with MovePosition the step has to write
    // the reached pose back before the following round, or the pusher would not add up its 0.05
    // moves.
    Vector3 next = pusher->transform().position() + Vector3{0.05f, 0, 0};
    if (GetParam() == Drive::kTransform) {
      pusher->transform().SetPosition(next);
    } else {
      kin->MovePosition(next);
    }
    Steps(1);
  }
  // 100 steps of 0.05 carry the pusher 5 units, from -3 to 2. Both boxes are 1 wide, so their
  // centres stay at least 1 apart and the crate ends near 3 or beyond.
  EXPECT_NEAR(pusher->transform().position().x, 2.0f, 1e-3f) << "the kinematic body goes exactly where code puts it";
  EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-4f) << "nothing pushes a kinematic body";
  EXPECT_GT(crate->transform().position().x, crateStart + 3.0f) << "the crate was shoved ahead";
  EXPECT_GT(crate->transform().position().x, pusher->transform().position().x) << "and stayed in front";
}

INSTANTIATE_TEST_SUITE_P(Drives, KinematicPushTest, ::testing::Values(Drive::kTransform, Drive::kMovePosition),
                         [](const auto& info) { return info.param == Drive::kTransform ? "Transform" : "MovePosition"; });

TEST_F(PhysicsTest, TeleportedDynamicBodyCarriesOnFromItsNewPlace) {
  GameObject* go = Sphere("ball", {0, 10, 0}, 0.5f, true);
  // The ball first picks up about 1 unit per second of falling speed, so the move hits a body in
  // motion.
  Steps(5);
  go->transform().SetPosition({20, 30, 0});
  Steps(1);
  // Had the simulation kept its own old pose, the step would have pulled x back to 0. The height
  // drops slightly below 30 because the ball goes on falling from there.
  EXPECT_NEAR(go->transform().position().x, 20.0f, 1e-4f);
  EXPECT_LT(go->transform().position().y, 30.0f);
  EXPECT_GT(go->transform().position().y, 29.0f);
}

TEST_F(PhysicsTest, ChildCollidersMakeOneCompoundBody) {
  Ground();
  GameObject* root = engine.CreateGameObject("root");
  root->transform().SetPosition({0, 3, 0});
  // The root has no collider of its own. With rotation frozen the foot stays straight below it, so
  // the two heights can be compared.
  root->AddComponent<Rigidbody>()->set_freezeRotation(true);
  GameObject* foot = engine.CreateGameObject("foot", &root->transform());
  foot->transform().SetLocalPosition({0, -1, 0});
  foot->AddComponent<BoxCollider>()->set_size({1, 1, 1});
  Steps(150);
  // The foot hangs 1 below the root and its box reaches another 0.5 down, so the root rests at
  // 1.5.
  EXPECT_NEAR(root->transform().position().y, 1.5f, 0.02f) << "the body rests on its child's box";
  EXPECT_NEAR(foot->transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(foot->GetComponent<BoxCollider>()->attachedRigidbody(), root->GetComponent<Rigidbody>());
}

TEST_F(PhysicsTest, RestingBodyFallsAsleepAndAPushWakesIt) {
  Ground();
  GameObject* go = Box("box", {0, 0.6f, 0}, {1, 1, 1}, true);
  auto* rb = go->GetComponent<Rigidbody>();
  Steps(200);
  EXPECT_TRUE(rb->IsSleeping());
  rb->AddForce({0, 0, 50}, ForceMode::kImpulse);
  // The push wakes the body at once, before a step has run.
  EXPECT_FALSE(rb->IsSleeping());
  Steps(5);
  EXPECT_GT(go->transform().position().z, 0.5f);
  // Sleep also stops a body that is still sliding from the push.
  rb->Sleep();
  Steps(1);
  EXPECT_TRUE(rb->IsSleeping());
  const Vector3 asleep = go->transform().position();
  Steps(10);
  // Exact equality holds because a sleeping body is not moved at all, not even by rounding.
  EXPECT_EQ(go->transform().position(), asleep);
}

TEST_F(PhysicsTest, KinematicAndGravityCanBeSwitchedInPlay) {
  GameObject* go = Sphere("ball", {0, 10, 0}, 0.5f, true);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->set_isKinematic(true);
  Steps(20);
  EXPECT_EQ(go->transform().position(), (Vector3{0, 10, 0}));
  rb->set_isKinematic(false);
  Steps(20);
  EXPECT_LT(go->transform().position().y, 9.5f) << "0.4 s of free fall drops it 0.78";
  rb->set_useGravity(false);
  // Switching gravity off does not take away the speed already gained, so it is cleared here;
  // otherwise the ball would keep sinking.
  rb->set_velocity(Vector3::zero());
  const float y = go->transform().position().y;
  Steps(20);
  EXPECT_NEAR(go->transform().position().y, y, 1e-4f);
}

using LateWorldTest = test::EngineTest;

TEST_F(LateWorldTest, AWorldAddedLateAdoptsWhatIsAlreadyLive) {
  GameObject* ground = engine.CreateGameObject("ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->set_size({10, 1, 10});
  GameObject* ball = engine.CreateGameObject("ball");
  ball->transform().SetPosition({0, 2, 0});
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>();
  GameObject* parked = engine.CreateGameObject("parked");
  parked->AddComponent<SphereCollider>()->set_enabled(false);
  // The objects exist before the world does, so it has to find them itself. The ball is the one
  // body; its collider and the ground's are the two counted, while the parked one is disabled.
  PhysicsWorld& world = engine.AddSystem<PhysicsWorld>(engine);
  EXPECT_EQ(world.bodyCount(), 1);
  EXPECT_EQ(world.colliderCount(), 2) << "switched-off colliders wait until they are switched on";
  engine.Run(3.0, 0.02);
  // The ground's top lies at 0, so a resting height of 0.5 is the radius a sphere collider has
  // when none is set.
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
}

// A pile of boxes and balls dropped at seeded places; returns every pose after two seconds.
std::vector<float> RunPile(uint32_t seed) {
  // A fresh engine and generator for each run, so nothing carries over from one pile to the next.
  Engine engine;
  engine.AddSystem<PhysicsWorld>();
  Random random(seed);
  GameObject* ground = engine.CreateGameObject("ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->set_size({20, 1, 20});
  std::vector<GameObject*> bodies;
  for (int i = 0; i < 40; ++i) {
    GameObject* go = engine.CreateGameObject("b");
    // Starting heights climb by 0.8 from 1.0 to 32.2, so the upper bodies are still falling after
    // two seconds and the lower ones are in contact.
    go->transform().SetPosition({random.RangeFloat(-2.0f, 2.0f), 1.0f + 0.8f * static_cast<float>(i), random.RangeFloat(-2.0f, 2.0f)});
    go->transform().SetRotation(Quaternion::Euler(random.RangeFloat(0.0f, 360.0f), random.RangeFloat(0.0f, 360.0f), 0));
    if (i % 2) {
      go->AddComponent<SphereCollider>()->set_radius(0.4f);
    } else {
      go->AddComponent<BoxCollider>()->set_size({0.7f, 0.7f, 0.7f});
    }
    go->AddComponent<Rigidbody>();
    bodies.push_back(go);
  }
  engine.Run(2.0, 0.02);
  std::vector<float> poses;
  for (GameObject* go : bodies) {
    Vector3 p = go->transform().position();
    Quaternion q = go->transform().rotation();
    // Seven numbers per body, 280 in all; a failing index divided by 7 tells which body differs.
    poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return poses;
}

TEST(PhysicsDeterminismTest, TwoRunsOfTheSameSceneGiveIdenticalPoses) {
  const std::vector<float> first = RunPile(7);
  const std::vector<float> second = RunPile(7);
  ASSERT_EQ(first.size(), second.size());
  // Compared without tolerance: contacts amplify tiny differences, so the smallest change in the
  // order of work or in rounding should show up here.
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "value " << i;
  // Shows that the poses do depend on the seed, so the equality above is not met by a scene that
  // ignores it.
  EXPECT_NE(first, RunPile(8)) << "a different seed gives a different pile";
}

}  // namespace
}  // namespace wk
