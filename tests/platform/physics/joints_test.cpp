// Joints, and the ragdoll switch built from them: child bodies that follow the model while
// kinematic with colliders off, and fall as one jointed body once switched on.
#include "physics_fixture.h"
#include "platform/physics/joint.h"

namespace wk {
namespace {

using test::PhysicsTest;

TEST_F(PhysicsTest, FixedJointHoldsTwoBodiesInTheirPoseThroughAFall) {
  Ground();
  GameObject* a = Box("a", {0, 3, 0}, {1, 1, 1}, true);
  // The second box is higher and off to one side, with a 0.2 gap between the two. The lower box
  // lands first, so the joint has to carry the load of an uneven landing.
  GameObject* b = Box("b", {1.2f, 3.4f, 0}, {1, 1, 1}, true);
  a->AddComponent<FixedJoint>()->set_connectedBody(b->GetComponent<Rigidbody>());
  // Measured in the first box's own space, the offset stays the same however the pair turns as a
  // whole. It changes only if the joint gives way.
  const Vector3 offset = a->transform().InverseTransformPoint(b->transform().position());
  Steps(150);
  EXPECT_LT(a->transform().position().y, 2.0f) << "they fell";
  const Vector3 now = a->transform().InverseTransformPoint(b->transform().position());
  EXPECT_NEAR(Vector3::Distance(now, offset), 0.0f, 0.02f);
}

TEST_F(PhysicsTest, PointJointToTheWorldSwingsAboutItsAnchor) {
  GameObject* bob = Sphere("bob", {0, 5, 0}, 0.3f, true);
  auto* joint = bob->AddComponent<PointJoint>();
  // No connected body is set, so the joint holds to the world. Its fixed point is the bob's start
  // plus the anchor: 5 + 2 = 7.
  joint->set_anchor({0, 2, 0});  // two units above the bob, in its local space
  const Vector3 pivot{0, 7, 0};
  // A sideways speed of 4 can lift the bob about 4 x 4 / (2 x 9.81) = 0.8, which takes it some 1.6
  // out on a radius of 2. That is beyond the 1.0 asked for below.
  bob->GetComponent<Rigidbody>()->set_velocity({4, 0, 0});
  float maxX = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    maxX = std::max(maxX, bob->transform().position().x);
    EXPECT_NEAR(Vector3::Distance(bob->transform().position(), pivot), 2.0f, 0.02f) << "step " << i;
  }
  EXPECT_GT(maxX, 1.0f) << "it swung";
  bob->GetComponent<PointJoint>()->set_enabled(false);
  Steps(50);
  // On the joint the bob cannot get lower than 7 - 2 = 5, so a height under 4.5 proves that
  // disabling the joint let it go.
  EXPECT_LT(bob->transform().position().y, pivot.y - 2.5f) << "let go, it falls below the reach of the joint";
}

TEST_F(PhysicsTest, ABobHangsFromAKinematicAnchorWithoutACollider) {
  GameObject* anchor = engine.CreateGameObject("anchor");
  anchor->transform().SetPosition({0, 7, 0});
  anchor->AddComponent<Rigidbody>()->set_isKinematic(true);
  GameObject* bob = Sphere("bob", {0, 5, 0}, 0.3f, true);
  auto* joint = bob->AddComponent<PointJoint>();
  joint->set_connectedBody(anchor->GetComponent<Rigidbody>());
  joint->set_anchor({0, 2, 0});
  Steps(50);
  EXPECT_NEAR(bob->transform().position().y, 5.0f, 0.05f) << "held, not fallen";
  anchor->transform().SetPosition({3, 7, 0});  // the kinematic anchor carries it along
  // The move starts a swing, and five seconds let it die down. Every point 2 from the new pivot
  // has x of at least 1, so the last check asks for more than the distance alone gives.
  Steps(250);
  EXPECT_NEAR(Vector3::Distance(bob->transform().position(), {3, 7, 0}), 2.0f, 0.05f);
  EXPECT_GT(bob->transform().position().x, 1.5f);
}

// Sets up a creature whose upright capsule does the moving while two kinematic bones with disabled
// colliders ride along as its children. EnableRagdoll swaps the roles of the capsule and the
// bones.
class RagdollTest : public PhysicsTest {
 protected:
  GameObject* creature = nullptr;
  GameObject* hips = nullptr;
  GameObject* chest = nullptr;

  void SetUp() override {
    Ground();
    creature = engine.CreateGameObject("creature");
    creature->transform().SetPosition({0, 1, 0});
    creature->AddComponent<Rigidbody>()->set_freezeRotation(true);
    auto* capsule = creature->AddComponent<CapsuleCollider>();
    capsule->set_height(2.0f);
    hips = Bone("hips", &creature->transform(), {0, 0, 0});
    chest = Bone("chest", &hips->transform(), {0, 0.9f, 0});
    auto* joint = chest->AddComponent<PointJoint>();
    joint->set_connectedBody(hips->GetComponent<Rigidbody>());
    // The chest sits 0.9 above the hips, so 0.45 below its centre is halfway between them. The
    // joint is made while both are in this pose.
    joint->set_anchor({0, -0.45f, 0});
    Steps(30);
  }

  GameObject* Bone(const std::string& name, Transform* parent, Vector3 local) {
    GameObject* bone = engine.CreateGameObject(name, parent);
    bone->transform().SetLocalPosition(local);
    bone->AddComponent<BoxCollider>()->set_size({0.6f, 0.8f, 0.4f});
    // The bones lie inside the creature's capsule, so their colliders stay off until the switch.
    bone->GetComponent<BoxCollider>()->set_enabled(false);
    bone->AddComponent<Rigidbody>()->set_isKinematic(true);
    return bone;
  }

  // What a ragdoll switcher does: every child collider on or off, every child body dynamic or not.
  void EnableRagdoll(bool enable) {
    for (GameObject* bone : {hips, chest}) {
      bone->GetComponent<BoxCollider>()->set_enabled(enable);
      auto* rb = bone->GetComponent<Rigidbody>();
      rb->set_isKinematic(!enable);
      // A body left asleep would hang where it is instead of starting to fall.
      if (enable) rb->WakeUp();
    }
    // The root goes the opposite way to its bones. As a kinematic body it does not drop, and with
    // its capsule off the bones have nothing of the creature's to fall against.
    creature->GetComponent<Rigidbody>()->set_isKinematic(enable);
    creature->GetComponent<CapsuleCollider>()->set_enabled(!enable);
  }
};

TEST_F(RagdollTest, KinematicBonesFollowTheCreatureAndTouchNothing) {
  EXPECT_NEAR(creature->transform().position().y, 1.0f, 0.02f) << "the capsule stands on the ground";
  creature->transform().SetPosition({5, 1, 0});
  Steps(5);
  EXPECT_NEAR(hips->transform().position().x, 5.0f, 1e-3f);
  EXPECT_NEAR(chest->transform().position().y, hips->transform().position().y + 0.9f, 1e-3f);
  // The mask takes in every layer but 31. The probe sits at the chest's centre, so an enabled bone
  // collider would raise the count above one.
  EXPECT_TRUE(Physics::OverlapSphere(chest->transform().position(), 0.1f, ~(1 << 31)).size() == 1)
      << "only the creature's capsule is there";
}

TEST_F(RagdollTest, SwitchedOnTheBonesFallTogetherAndSwitchedOffTheyHold) {
  EnableRagdoll(true);
  Steps(200);
  // The bone boxes have half edges of 0.3, 0.4 and 0.2, so one lying flat has its centre 0.2 to
  // 0.4 above the ground. The two limits leave room around that.
  EXPECT_LT(hips->transform().position().y, 0.6f) << "the hips lie on the ground";
  EXPECT_GT(hips->transform().position().y, 0.15f) << "and not below it";
  EXPECT_LT(chest->transform().position().y, 0.6f) << "the chest fell over too";
  // This is the joint's point as seen from the hips, and the next line gives it as seen from the
  // chest. An intact joint keeps the two together.
  const Vector3 hipsEnd = hips->transform().position() + hips->transform().rotation() * Vector3{0, 0.45f, 0};
  const Vector3 chestEnd = chest->transform().TransformPoint({0, -0.45f, 0});
  EXPECT_NEAR(Vector3::Distance(hipsEnd, chestEnd), 0.0f, 0.05f) << "the joint kept them together";
  EXPECT_NEAR(creature->transform().position().y, 1.0f, 0.02f) << "the kinematic root stays put";

  EnableRagdoll(false);
  // The pose is taken right after the switch, so any later drift or a jump back to the standing
  // pose would show.
  const Vector3 lying = chest->transform().position();
  Steps(20);
  EXPECT_NEAR(Vector3::Distance(chest->transform().position(), lying), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace wk
