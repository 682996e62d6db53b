// A prop that sleeps until touched: the touch's relative speed decides, and waking it gives it
// gravity, a push and a spin.
#include "physics_fixture.h"

namespace wk {
namespace {

// Wakes its body when something meets it fast enough, then pushes and spins it.
class SleepingProp : public Behaviour {
 public:
  float minForce = 5.0f;
  float seenSpeed = -1.0f;
  bool activated = false;

 protected:
  void OnCollisionEnter(const Collision& c) override {
    seenSpeed = c.relativeVelocity.magnitude();
    if (activated || seenSpeed < minForce) return;
    activated = true;
    auto* rb = GetComponent<Rigidbody>();
    rb->set_useGravity(true);
    rb->AddForce(Vector3{0, 1, 1}.normalized() * 10.0f, ForceMode::kImpulse);
    rb->AddTorque(Vector3{-1, 0, 0} * 10.0f, ForceMode::kImpulse);
  }
};

class WakeOnTouchTest : public test::PhysicsTest {
 protected:
  GameObject* prop = nullptr;
  Rigidbody* body = nullptr;
  SleepingProp* sleeper = nullptr;
  void SetUp() override {
    prop = Box("crate", {0, 3, 0}, {1, 1, 1}, true);  // hangs in the air while asleep
    body = prop->GetComponent<Rigidbody>();
    body->set_useGravity(false);
    body->Sleep();
    sleeper = prop->AddComponent<SleepingProp>();
  }
  void Throw(float speed) {
    GameObject* ball = Sphere("ball", {0, 3, -3}, 0.25f, true);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->set_useGravity(false);
    rb->set_velocity({0, 0, speed});
  }
};

TEST_F(WakeOnTouchTest, ASleepingPropStaysPutUntilAFastTouchWakesPushesAndSpinsIt) {
  Steps(50);
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_NEAR(prop->transform().position().y, 3.0f, 1e-4f);

  Throw(8.0f);
  Steps(40);
  EXPECT_NEAR(sleeper->seenSpeed, 8.0f, 0.5f) << "the collision reports the speed of the touch";
  ASSERT_TRUE(sleeper->activated);
  EXPECT_FALSE(body->IsSleeping());
  EXPECT_GT(prop->transform().position().z, 0.3f);
  EXPECT_GT(Quaternion::Angle(prop->transform().rotation(), Quaternion::identity()), 10.0f) << "spun by the torque";
  Steps(60);
  EXPECT_LT(prop->transform().position().y, 2.0f) << "falls once woken with gravity";
}

TEST_F(WakeOnTouchTest, ASlowTouchIsNotEnough) {
  Throw(2.0f);
  Steps(100);
  EXPECT_NEAR(sleeper->seenSpeed, 2.0f, 0.3f);
  EXPECT_FALSE(sleeper->activated);
  EXPECT_GT(prop->transform().position().y, 2.5f) << "no gravity without waking";
}

}  // namespace
}  // namespace wk
