// Which pairs the world works out each step: trigger overlaps only where a behaviour hears them,
// resting bodies not at all, and never a body with the bodies below it (a creature's own bones).
#include "physics_fixture.h"

namespace wk {
namespace {

using test::ContactLog;
using test::PhysicsTest;

// A behaviour with no contact callbacks of its own, as most game components are.
class Quiet : public Behaviour {};

class PairFilterTest : public PhysicsTest {
 protected:
  // The position is set after the parent, and it is a world position, not an offset from the
  // parent.
  GameObject* Kinematic(const std::string& name, Vector3 position, Transform* parent = nullptr) {
    GameObject* go = engine.CreateGameObject(name, parent);
    go->transform().SetPosition(position);
    go->AddComponent<BoxCollider>();
    go->AddComponent<Rigidbody>()->set_isKinematic(true);
    return go;
  }
};

TEST_F(PairFilterTest, ATriggerOverlapIsWorkedOutOnceSomeoneListens) {
  GameObject* zone = Trigger("zone", {0, 0, 0}, {4, 4, 4});
  // Having some behaviour is not enough: this one overrides no contact callback, so the overlap
  // still has no listener.
  zone->AddComponent<Quiet>();
  GameObject* box = Kinematic("box", {0.5f, 0, 0});
  Steps(3);
  EXPECT_EQ(world.activePairCount(), 0) << "nobody hears this overlap";

  // The listener arrives while the two already overlap. The first step must start the pair with an
  // enter, which leaves two of the three steps for stays.
  auto* log = zone->AddComponent<ContactLog>();
  Steps(3);
  EXPECT_EQ(world.activePairCount(), 1);
  ASSERT_FALSE(log->entries.empty());
  EXPECT_EQ(log->entries.front(), "EnterTrigger:box");
  EXPECT_EQ(log->Count("StayTrigger:box"), 2);

  Destroy(log);
  Steps(1);
  // The listener is now on the box, the side that is not a trigger, and that is enough to bring
  // the pair back.
  auto* late = box->AddComponent<ContactLog>();
  Steps(2);
  EXPECT_EQ(late->entries.front(), "EnterTrigger:zone") << "the other side may listen too";
}

TEST_F(PairFilterTest, AListenerOnABodysObjectHearsItsChildTriggers) {
  Kinematic("box", {0, 0, 0});
  GameObject* root = engine.CreateGameObject("root");
  root->transform().SetPosition({0, 0, 3});
  root->AddComponent<Rigidbody>()->set_isKinematic(true);
  GameObject* reach = engine.CreateGameObject("reach", &root->transform());
  // The root is 3 away along z, so a radius of 3.5 reaches well into the box at the origin.
  reach->AddComponent<SphereCollider>()->set_radius(3.5f);
  reach->GetComponent<SphereCollider>()->set_isTrigger(true);
  Steps(2);
  EXPECT_EQ(world.activePairCount(), 0);

  // The listener is on the object with the body, not on the child that holds the trigger. Adding
  // it must wake an overlap that was being skipped.
  auto* log = root->AddComponent<ContactLog>();
  Steps(2);
  ASSERT_FALSE(log->entries.empty());
  EXPECT_EQ(log->entries.front(), "EnterTrigger:box");
}

TEST_F(PairFilterTest, ABodyRestingOnStaticGroundDropsOutYetReportsEveryStep) {
  Ground();
  GameObject* box = Box("box", {0, 0.6f, 0}, {1, 1, 1}, true);
  auto* log = box->AddComponent<ContactLog>();
  // The box drops just 0.1, and three seconds give it time to settle and fall asleep.
  Steps(150);
  ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
  EXPECT_EQ(world.activePairCount(), 0) << "asleep on sleeping ground: nothing to work out";
  const int stays = log->Count("StayCollision:ground");
  const Vector3 point = log->collisions.back().contacts.front().point;
  Steps(10);
  EXPECT_EQ(log->Count("StayCollision:ground"), stays + 10);
  // An exact comparison is right here: the pair is no longer worked out, so the stays repeat the
  // last contact unchanged.
  EXPECT_EQ(log->collisions.back().contacts.front().point, point);
  EXPECT_EQ(log->Count("ExitCollision:ground"), 0);
}

TEST_F(PairFilterTest, BodiesBelowABodyInTheHierarchyNeverMeetIt) {
  Ground();
  GameObject* creature = Box("creature", {0, 1, 0}, {1, 2, 1}, true);
  creature->GetComponent<Rigidbody>()->set_freezeRotation(true);
  auto* log = creature->AddComponent<ContactLog>();
  // A bone inside the creature's box, its own dynamic body: it drops through its creature.
  GameObject* bone = engine.CreateGameObject("bone", &creature->transform());
  // The bone starts at y = 1.3, inside the creature's box, which spans 0 to 2. With its radius of
  // 0.3 it ends at 0.3 if nothing but the ground stops it.
  bone->transform().SetLocalPosition({0, 0.3f, 0});
  bone->AddComponent<SphereCollider>()->set_radius(0.3f);
  bone->AddComponent<Rigidbody>();
  auto* boneLog = bone->AddComponent<ContactLog>();
  // An unrelated body is the counter-check: it should rest on top of the box at about 2 + 0.3 =
  // 2.3, which shows that the creature's collider is still solid to others.
  GameObject* stranger = Sphere("stranger", {0.2f, 4, 0}, 0.3f, true);
  Steps(100);
  EXPECT_EQ(log->Count("EnterCollision:bone"), 0);
  EXPECT_EQ(boneLog->Count("EnterCollision:creature"), 0);
  EXPECT_NEAR(bone->transform().position().y, 0.3f, 0.05f) << "it lies on the ground";
  EXPECT_NEAR(creature->transform().position().y, 1.0f, 0.02f) << "its creature stands where it stood";
  EXPECT_GT(stranger->transform().position().y, 2.0f) << "another body still lands on the creature";
  EXPECT_EQ(log->Count("EnterCollision:stranger"), 1);
}

}  // namespace
}  // namespace wk
