// Contact and trigger callbacks: what is reported, to whom, and when nothing is.
#include "physics_fixture.h"

namespace wk {
namespace {

using test::ContactLog;
using test::PhysicsTest;

class ContactTest : public PhysicsTest {
 protected:
  // A ball with no gravity gliding along +x at `speed`, starting at x = `fromX`.
  GameObject* Glider(const std::string& name, float fromX, float speed) {
    // With gravity off the ball keeps y = 0 and a constant speed, so its position at each step can
    // be worked out from `fromX` and `speed`.
    GameObject* go = Sphere(name, {fromX, 0, 0}, 0.5f, true);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->set_useGravity(false);
    rb->set_velocity({speed, 0, 0});
    return go;
  }
};

// The zone reaches 1 from the origin and the ball's radius is 0.5, so they overlap while |x| <
// 1.5. At speed 5 and 0.02 s a step the ball moves 0.1 a step: it goes in after about 15 steps,
// comes out after about 45 and ends near x = 3.
TEST_F(ContactTest, TriggerReportsEnterThenStayEveryStepThenExit) {
  GameObject* zone = Trigger("zone", {0, 0, 0}, {2, 2, 2});
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* ball = Glider("ball", -3, 5);
  auto* ballLog = ball->AddComponent<ContactLog>();

  std::vector<int> stepsInside;  // step numbers at which the ball overlapped the zone
  for (int step = 0; step < 60; ++step) {
    // Single steps let the pose be sampled after each one, which gives a count to hold the
    // callbacks against.
    Steps(1);
    if (std::fabs(ball->transform().position().x) < 1.5f) stepsInside.push_back(step);
  }
  // An enter, a stay and an exit are the least a full crossing gives. The assert also guards
  // front() and back(), which are undefined on an empty vector.
  ASSERT_GE(ballLog->entries.size(), 3u);
  EXPECT_EQ(ballLog->entries.front(), "EnterTrigger:zone");
  EXPECT_EQ(ballLog->entries.back(), "ExitTrigger:zone");
  EXPECT_EQ(ballLog->Count("EnterTrigger:zone"), 1);
  EXPECT_EQ(ballLog->Count("ExitTrigger:zone"), 1);
  // One enter and one exit are already established, so whatever else is in the log must be stays.
  // Any other kind of entry would make the size disagree with this count.
  const int stays = ballLog->Count("StayTrigger:zone");
  EXPECT_EQ(stays, static_cast<int>(ballLog->entries.size()) - 2) << "nothing else is reported";
  // Contacts lag the pose by at most a step at either end.
  EXPECT_NEAR(stays + 1, static_cast<int>(stepsInside.size()), 2);
  EXPECT_EQ(zoneLog->Count("EnterTrigger:ball"), 1);
  EXPECT_EQ(zoneLog->Count("StayTrigger:ball"), stays);
  EXPECT_EQ(zoneLog->Count("ExitTrigger:ball"), 1);
  EXPECT_TRUE(ballLog->collisions.empty()) << "a trigger never collides";
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().x, 5.0f, 1e-3f) << "and never pushes";
}

TEST_F(ContactTest, ABodyAHairOutsideATriggerIsNotInIt) {
  Trigger("zone", {0, 0, 0}, {2, 2, 2});
  // A capsule lying along x comes up to the zone and stops with its end 1 cm from the face:
  // close enough that the simulation already tracks the pair.
  GameObject* rod = engine.CreateGameObject("rod");
  rod->transform().SetPosition({4, 0, 0});
  auto* capsule = rod->AddComponent<CapsuleCollider>();
  // Direction 0 lays the capsule along x. Its height stays at 2, so its ends are 1 from the
  // centre: at x = 2.01 the near end is at 1.01, while the zone's face is at 1.
  capsule->set_direction(0);
  capsule->set_radius(0.25f);
  rod->AddComponent<Rigidbody>()->set_useGravity(false);
  auto* log = rod->AddComponent<ContactLog>();
  // The repeated 2.01 holds the rod still next to the face for further steps, so a report that
  // came a step late would show up too.
  for (float x : {3.0f, 2.5f, 2.2f, 2.05f, 2.01f, 2.01f, 2.01f}) {
    rod->transform().SetPosition({x, 0, 0});
    Steps(1);
  }
  EXPECT_TRUE(log->entries.empty());
  // The near end is now at 0.99, one centimetre inside. A single step has to be enough to report
  // it.
  rod->transform().SetPosition({1.99f, 0, 0});
  Steps(1);
  EXPECT_EQ(log->entries, (std::vector<std::string>{"EnterTrigger:zone"}));
  rod->transform().SetPosition({2.01f, 0, 0});  // out again by a hair: it has left
  Steps(1);
  EXPECT_EQ(log->entries, (std::vector<std::string>{"EnterTrigger:zone", "ExitTrigger:zone"}));
}

TEST_F(ContactTest, CollisionEnterCarriesTheOthersTagImpactSpeedAndNormal) {
  GameObject* ground = Ground();
  ground->set_tag("Terrain");
  auto* groundLog = ground->AddComponent<ContactLog>();
  // The ball's underside starts at y = 5. The fall takes about 1 s, or 50 steps, so the 80 steps
  // below leave some 30 for it to come to rest.
  GameObject* ball = Sphere("ball", {0, 5.5f, 0}, 0.5f, true);
  ball->set_tag("Player");
  auto* log = ball->AddComponent<ContactLog>();
  Steps(80);

  ASSERT_FALSE(log->collisions.empty());
  EXPECT_EQ(log->entries.front(), "EnterCollision:ground");
  // The first logged entry is the enter, so the first stored collision holds the data of the
  // impact and not of a later resting stay.
  const Collision& enter = log->collisions.front();
  EXPECT_EQ(enter.gameObject->tag(), "Terrain");
  EXPECT_EQ(enter.collider, ground->GetComponent<BoxCollider>());
  EXPECT_EQ(enter.rigidbody, nullptr) << "the ground is static";
  // A 5 m fall hits at about sqrt(2 g h) = 9.9 m/s; the ground's velocity minus the ball's points up.
  EXPECT_NEAR(enter.relativeVelocity.magnitude(), 9.9f, 0.5f);
  EXPECT_GT(enter.relativeVelocity.y, 9.0f);
  ASSERT_GT(enter.contactCount(), 0);
  EXPECT_NEAR(enter.GetContact(0).normal.y, 1.0f, 1e-3f) << "the normal points at the receiver";
  EXPECT_NEAR(enter.GetContact(0).point.y, 0.0f, 0.05f);
  EXPECT_EQ(enter.GetContact(0).thisCollider, ball->GetComponent<SphereCollider>());
  EXPECT_GT(enter.impulse.y, 0.0f) << "the ground pushed the ball up";

  ASSERT_FALSE(groundLog->collisions.empty());
  // The ground gets the same contact seen from its own side: the other object is the ball, and
  // both the relative velocity and the normal change sign.
  const Collision& seenByGround = groundLog->collisions.front();
  EXPECT_EQ(seenByGround.gameObject->tag(), "Player");
  EXPECT_EQ(seenByGround.rigidbody, ball->GetComponent<Rigidbody>());
  EXPECT_LT(seenByGround.relativeVelocity.y, -9.0f);
  EXPECT_NEAR(seenByGround.GetContact(0).normal.y, -1.0f, 1e-3f);

  // Resting: a stay every step and no exit.
  const int staysBefore = log->Count("StayCollision:ground");
  Steps(10);
  EXPECT_EQ(log->Count("StayCollision:ground"), staysBefore + 10);
  EXPECT_EQ(log->Count("ExitCollision:ground"), 0);

  // Moving the ball through its transform lifts it clear of the ground at once. One step must then
  // tell both sides that the contact is over.
  ball->transform().SetPosition({0, 5, 0});
  Steps(1);
  EXPECT_EQ(log->entries.back(), "ExitCollision:ground");
  EXPECT_EQ(groundLog->entries.back(), "ExitCollision:ball");
}

// The parameter is the number of substeps each step is divided into.
class SweepSpeedTest : public ContactTest, public ::testing::WithParamInterface<int> {};

TEST_P(SweepSpeedTest, ContactsMeetAKinematicBodyAtTheSpeedCodeMovesIt) {
  world.SetSubsteps(GetParam());
  GameObject* crate = Box("crate", {0, 0, 0}, {1, 1, 1}, true);
  crate->GetComponent<Rigidbody>()->set_useGravity(false);
  auto* log = crate->AddComponent<ContactLog>();
  GameObject* pusher = Box("pusher", {-2, 0, 0}, {1, 1, 1}, true);
  pusher->GetComponent<Rigidbody>()->set_isKinematic(true);
  // The faces start 1 unit apart, about 20 moves of 0.05. The loop ends at the first contact,
  // before further pushing can alter what is checked, and the limit of 40 ends it if no contact
  // comes.
  for (int i = 0; i < 40 && log->collisions.empty(); ++i) {
    pusher->transform().Translate({0.05f, 0, 0}, Space::kWorld);  // 2.5 units per second
    Steps(1);
  }
  ASSERT_FALSE(log->collisions.empty());
  EXPECT_NEAR(log->collisions.front().relativeVelocity.x, 2.5f, 0.05f);
  EXPECT_GT(crate->GetComponent<Rigidbody>()->velocity().x, 1.0f) << "and the crate was shoved";
}

INSTANTIATE_TEST_SUITE_P(Substeps, SweepSpeedTest, ::testing::Values(1, 4));

TEST_F(ContactTest, SubstepsMustBeAtLeastOne) {
  EXPECT_THROW(world.SetSubsteps(0), std::invalid_argument);
  // The refused call leaves the count as it was.
  EXPECT_EQ(world.substeps(), 1);
}

TEST_F(ContactTest, DisabledBehavioursStillReceiveCallbacks) {
  Ground();
  // The ball has 0.5 to fall, about 0.32 s or 16 steps, so some 14 of the 30 steps are left for
  // stays.
  GameObject* ball = Sphere("ball", {0, 1, 0}, 0.5f, true);
  auto* log = ball->AddComponent<ContactLog>();
  log->set_enabled(false);
  Steps(30);
  EXPECT_EQ(log->Count("EnterCollision:ground"), 1);
  EXPECT_GT(log->Count("StayCollision:ground"), 5);
}

// The collider sits on the child and the body on the parent, and a single contact is delivered to
// the behaviours of both. Seen from the ground, the collision names the child as its object but
// the parent's body and transform.
TEST_F(ContactTest, ChildCollidersReportToTheirObjectAndToTheBodysObject) {
  GameObject* ground = Ground();
  auto* groundLog = ground->AddComponent<ContactLog>();
  GameObject* root = engine.CreateGameObject("root");
  root->transform().SetPosition({0, 2, 0});
  auto* rb = root->AddComponent<Rigidbody>();
  auto* rootLog = root->AddComponent<ContactLog>();
  GameObject* foot = engine.CreateGameObject("foot", &root->transform());
  foot->AddComponent<SphereCollider>()->set_radius(0.5f);
  auto* footLog = foot->AddComponent<ContactLog>();
  Steps(60);
  EXPECT_EQ(rootLog->Count("EnterCollision:ground"), 1);
  EXPECT_EQ(footLog->Count("EnterCollision:ground"), 1);
  ASSERT_FALSE(groundLog->collisions.empty());
  const Collision& c = groundLog->collisions.front();
  EXPECT_EQ(c.gameObject, foot) << "the collider's own object";
  EXPECT_EQ(c.rigidbody, rb);
  EXPECT_EQ(c.transform, &root->transform()) << "the body's transform";
}

// Two ways to take a collider out of the simulation while its object still exists; both must
// behave alike.
enum class SwitchOff { kDisableCollider, kDeactivateObject };

class SwitchOffTest : public ContactTest, public ::testing::WithParamInterface<SwitchOff> {};

TEST_P(SwitchOffTest, SwitchingAColliderOffSendsNoExitAndOnAgainEntersAfresh) {
  GameObject* zone = Trigger("zone", {0, 0, 0}, {4, 4, 4});
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* ball = Sphere("ball", {0, 0, 0}, 0.5f, true);
  ball->GetComponent<Rigidbody>()->set_useGravity(false);
  auto* ballLog = ball->AddComponent<ContactLog>();
  Steps(3);
  ASSERT_EQ(zoneLog->Count("EnterTrigger:ball"), 1);

  // The argument is the new state, so off(false) switches the collider or object off and off(true)
  // switches it on again.
  auto off = [&](bool on) {
    if (GetParam() == SwitchOff::kDisableCollider) {
      ball->GetComponent<SphereCollider>()->set_enabled(on);
    } else {
      ball->SetActive(on);
    }
  };
  off(false);
  // Both sizes are compared after five more steps, so any callback to either side in that time
  // would show as growth.
  const size_t zoneBefore = zoneLog->entries.size(), ballBefore = ballLog->entries.size();
  Steps(5);
  EXPECT_EQ(zoneLog->entries.size(), zoneBefore) << "no exit and no stay for a switched-off collider";
  EXPECT_EQ(ballLog->entries.size(), ballBefore);
  off(true);
  Steps(2);
  // The ball never left the zone, yet the overlap counts as new once the collider is back, hence a
  // second enter.
  EXPECT_EQ(zoneLog->Count("EnterTrigger:ball"), 2);
  // This count covers the whole run, including the moments of switching off and on.
  EXPECT_EQ(zoneLog->Count("ExitTrigger:ball"), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, SwitchOffTest, ::testing::Values(SwitchOff::kDisableCollider, SwitchOff::kDeactivateObject),
                         [](const auto& info) { return info.param == SwitchOff::kDisableCollider ? "Disable" : "Deactivate"; });

// Destroys its own object on the first contact; counts what it gets afterwards.
class DestroyOnContact : public Behaviour {
 public:
  int calls = 0;

 protected:
  void OnCollisionEnter(const Collision&) override { Hit(); }
  void OnCollisionStay(const Collision&) override { Hit(); }
  void OnCollisionExit(const Collision&) override { Hit(); }

 private:
  // All three callbacks come here, so a repeated call asks again for the destruction of an object
  // that is already doomed.
  void Hit() {
    ++calls;
    Destroy(&gameObject());
  }
};

TEST_F(ContactTest, DestroyedObjectGetsNothingMoreAndLeavesNothingBehind) {
  GameObject* ground = Ground();
  auto* groundLog = ground->AddComponent<ContactLog>();
  // At a height of 0.45 with radius 0.5 the ball starts 0.05 deep in the ground, so contact comes
  // in the first step with no fall to wait for.
  GameObject* a = Sphere("a", {0, 0.45f, 0}, 0.5f, true);
  // The second ball starts the same way but without the destroyer. It shows that the silence about
  // "a" comes from the destroy and not from the ground having stopped reporting.
  GameObject* b = Sphere("b", {3, 0.45f, 0}, 0.5f, true);
  auto* doomed = a->AddComponent<DestroyOnContact>();
  // The Ref turns false once its target is destroyed, whereas the raw pointer must not be used
  // after the frame.
  Ref<DestroyOnContact> doomedRef(doomed);
  // The first of the three steps makes the contact and marks the object. In the other two it still
  // exists and still touches the ground, and those are the steps in which no stay may be sent.
  engine.Frame(0.06);  // three fixed steps in one frame: the object lives to the frame's end
  EXPECT_FALSE(doomedRef) << "gone at the end of the frame";
  EXPECT_EQ(groundLog->Count("EnterCollision:a"), 1) << "the ground saw the first contact";
  EXPECT_EQ(groundLog->Count("StayCollision:a"), 0) << "and nothing after the destroy";
  EXPECT_EQ(groundLog->Count("ExitCollision:a"), 0);
  Steps(5);
  EXPECT_EQ(groundLog->Count("ExitCollision:a"), 0);
  EXPECT_GT(groundLog->Count("StayCollision:b"), 5) << "other contacts carry on";
  // What is left is the ground and ball "b", which makes two colliders. The ground is static, so
  // "b" has the one body.
  EXPECT_EQ(world.colliderCount(), 2);
  EXPECT_EQ(world.bodyCount(), 1);
  // The probe's lowest point is y = 0.2, clear of the ground, and "b" is 3 units away, so a hit
  // here could come only from "a".
  EXPECT_FALSE(Physics::CheckSphere({0, 0.5f, 0}, 0.3f)) << "the destroyed ball is out of the world";
  (void)b;
}

TEST_F(ContactTest, TurningASolidIntoATriggerEndsTheContactQuietlyAndStartsAnOverlap) {
  Ground();
  GameObject* ball = Sphere("ball", {0, 0.5f, 0}, 0.5f, true);
  auto* log = ball->AddComponent<ContactLog>();
  Steps(10);
  ASSERT_EQ(log->Count("EnterCollision:ground"), 1);
  // Emptying the log lets the next check compare the whole list: an exit for the old contact would
  // stand beside the new enter.
  log->entries.clear();
  ball->GetComponent<SphereCollider>()->set_isTrigger(true);
  Steps(1);
  EXPECT_EQ(log->entries, (std::vector<std::string>{"EnterTrigger:ground"}));
  // Sixty steps are 1.2 s, enough for about 7 units of free fall.
  Steps(60);
  EXPECT_LT(ball->transform().position().y, -1.0f) << "a trigger body falls through the ground";
  EXPECT_EQ(log->Count("ExitCollision:ground"), 0);
}

// Tries to step the world from inside a contact callback.
class Restepper : public Behaviour {
 public:
  bool refused = false;

 protected:
  void OnCollisionEnter(const Collision&) override {
    try {
      // This runs while the world is in the middle of a step. The nested call has to throw, and
      // catching the error here lets the outer step go on.
      engine().GetSystem<PhysicsWorld>()->Step(0.02f);
    } catch (const std::logic_error&) {
      refused = true;
    }
  }
};

TEST_F(ContactTest, SteppingFromInsideACallbackIsRefused) {
  Ground();
  // The ball starts just touching the ground, so the enter comes within the few steps below.
  auto* r = Sphere("ball", {0, 0.5f, 0}, 0.5f, true)->AddComponent<Restepper>();
  Steps(3);
  EXPECT_TRUE(r->refused);
}

TEST_F(ContactTest, RemovingTheBodyLeavesTheColliderStatic) {
  Ground();
  GameObject* ball = Sphere("ball", {0, 0.5f, 0}, 0.5f, true);
  Steps(5);
  // Only the body goes; the object and its collider stay where they are. The steps that follow let
  // the world take up the change.
  Destroy(ball->GetComponent<Rigidbody>());
  Steps(2);
  EXPECT_EQ(ball->GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
  // The static ball's top is at y = 1, so a ball of radius 0.5 comes to rest on it at 1.5. Both
  // are centred on x = z = 0, so nothing tips the upper one off.
  GameObject* dropped = Sphere("dropped", {0, 3, 0}, 0.5f, true);
  Steps(100);
  EXPECT_NEAR(dropped->transform().position().y, 1.5f, 0.05f) << "it lands on the now-static ball";
}

struct PairCase {
  const char* name;
  // Which of the two overlapping objects have a body, are kinematic, are triggers.
  bool bodyA, kinematicA, triggerA;
  bool bodyB, kinematicB, triggerB;
  const char* expected;  // what A's log shows first, or "" for nothing
};

class PairKindTest : public ContactTest, public ::testing::WithParamInterface<PairCase> {};

// Builds both boxes from the flags and reads what A hears first. Their centres are 0.8 apart and
// their edges are 1 long, so they overlap by 0.2 from the start and no motion is needed.
TEST_P(PairKindTest, WhichPairsReportWhat) {
  const PairCase& c = GetParam();
  auto make = [&](const char* name, float x, bool body, bool kinematic, bool trigger) {
    GameObject* go = Box(name, {x, 0, 0}, {1, 1, 1}, body);
    go->GetComponent<BoxCollider>()->set_isTrigger(trigger);
    // The kinematic flag has a meaning only together with a body, so a row without a body leaves
    // it false.
    if (body) {
      go->GetComponent<Rigidbody>()->set_isKinematic(kinematic);
      go->GetComponent<Rigidbody>()->set_useGravity(false);
    }
    return go;
  };
  GameObject* a = make("a", 0, c.bodyA, c.kinematicA, c.triggerA);
  make("b", 0.8f, c.bodyB, c.kinematicB, c.triggerB);
  auto* log = a->AddComponent<ContactLog>();
  Steps(2);
  // The conversion to std::string makes this a test of the text; comparing the bare pointer with
  // "" would compare addresses.
  if (std::string(c.expected).empty()) {
    // The message is evaluated only when the check fails, which means the list has an entry, so
    // front() is valid there.
    EXPECT_TRUE(log->entries.empty()) << log->entries.front();
  } else {
    ASSERT_FALSE(log->entries.empty());
    EXPECT_EQ(log->entries.front(), c.expected);
  }
}

// The rows follow two rules. A solid pair reports only if at least one side is a dynamic body. A
// pair with a trigger reports as soon as one side has a body, and a kinematic one is enough. So
// KinematicAndStatic gives nothing as solids but an enter once A is a trigger.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PairKindTest,
    ::testing::Values(PairCase{"DynamicAndStatic", true, false, false, false, false, false, "EnterCollision:b"},
                      PairCase{"DynamicAndKinematic", true, false, false, true, true, false, "EnterCollision:b"},
                      PairCase{"KinematicAndStatic", true, true, false, false, false, false, ""},
                      PairCase{"KinematicAndKinematic", true, true, false, true, true, false, ""},
                      PairCase{"StaticAndStatic", false, false, false, false, false, false, ""},
                      PairCase{"StaticTriggerAndStatic", false, false, true, false, false, false, ""},
                      PairCase{"StaticTriggerAndKinematic", false, false, true, true, true, false, "EnterTrigger:b"},
                      PairCase{"KinematicTriggerAndStatic", true, true, true, false, false, false, "EnterTrigger:b"},
                      PairCase{"TriggerAndTrigger", true, true, true, false, false, true, "EnterTrigger:b"}),
    [](const auto& info) { return std::string(info.param.name); });

// The children have no body of their own, so their colliders belong to the root's body. The
// trigger sphere and the second box both overlap the root's box, which would give an overlap and a
// push if parts of one body were paired.
TEST_F(ContactTest, CollidersOfOneBodyNeverMeetEachOther) {
  GameObject* root = Box("root", {0, 5, 0}, {1, 1, 1}, true);
  root->GetComponent<Rigidbody>()->set_useGravity(false);
  auto* log = root->AddComponent<ContactLog>();
  GameObject* reach = engine.CreateGameObject("reach", &root->transform());
  reach->AddComponent<SphereCollider>()->set_radius(2.0f);
  reach->GetComponent<SphereCollider>()->set_isTrigger(true);
  GameObject* part = engine.CreateGameObject("part", &root->transform());
  // The half-unit offset lies along x, so a push between the two boxes would show in the root's x
  // position.
  part->transform().SetLocalPosition({0.5f, 0, 0});
  part->AddComponent<BoxCollider>();
  Steps(3);
  EXPECT_TRUE(log->entries.empty());
  EXPECT_NEAR(root->transform().position().x, 0.0f, 1e-5f) << "overlapping parts do not push the body";
}

struct LayerCase {
  const char* name;
  bool trigger;
  bool changeLayerAfterStart;  // move the ball onto the ignored layer only once it has settled
};

class LayerMatrixTest : public ContactTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, IgnoredLayerPairsNeitherCollideNorReport) {
  const LayerCase& c = GetParam();
  // Only the pair 8 and 9 is switched off. Layer 0 still meets layer 9, which the cases that
  // change the layer later depend on.
  world.IgnoreLayerCollision(8, 9);
  GameObject* floor = Ground("floor");
  floor->set_layer(9);
  floor->GetComponent<BoxCollider>()->set_isTrigger(c.trigger);
  GameObject* ball = Sphere("ball", {0, 0.5f, 0}, 0.5f, true);
  auto* log = ball->AddComponent<ContactLog>();
  ball->set_layer(c.changeLayerAfterStart ? 0 : 8);
  Steps(20);
  if (c.changeLayerAfterStart) {
    EXPECT_FALSE(log->entries.empty()) << "layers 0 and 9 meet";
    if (!c.trigger) {
      EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    }
    // The contact already exists here, so the change of layer must end a running pair and not just
    // keep new ones from forming.
    ball->set_layer(8);
    Steps(2);
    // The first enter and stays were rightly logged on layer 0. They have to go, or the loop below
    // would reject them.
    log->entries.clear();
  }
  // In the late cases the ball falls for 32 steps, 0.64 s, which is about 2 units: from 0.5 to
  // roughly -1.5.
  Steps(30);
  EXPECT_LT(ball->transform().position().y, -1.0f) << "it falls through the floor";
  for (const auto& e : log->entries) {
    // rfind with position 0 looks for a match at the very start only, so it returns 0 exactly when
    // the entry begins with "Exit".
    EXPECT_EQ(e.rfind("Exit", 0), 0u) << "nothing but an ending is reported: " << e;
  }
  EXPECT_TRUE(world.GetIgnoreLayerCollision(9, 8)) << "the matrix is symmetric";
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerMatrixTest,
                         ::testing::Values(LayerCase{"Solid", false, false}, LayerCase{"Trigger", true, false},
                                           LayerCase{"SolidAfterLayerChange", false, true},
                                           LayerCase{"TriggerAfterLayerChange", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Valid layers run from 0 to 31, and either argument can be the one refused.
TEST_F(ContactTest, LayerMatrixRejectsLayersOutOfRange) {
  EXPECT_THROW(world.IgnoreLayerCollision(0, 32), std::out_of_range);
  EXPECT_THROW(world.IgnoreLayerCollision(-1, 0), std::out_of_range);
  EXPECT_THROW(Physics::GetIgnoreLayerCollision(40, 0), std::out_of_range);
  // The static calls act on the same matrix that the fixture's world reads, and passing false lets
  // the pair meet again.
  Physics::IgnoreLayerCollision(3, 4);
  EXPECT_TRUE(world.GetIgnoreLayerCollision(4, 3));
  Physics::IgnoreLayerCollision(3, 4, false);
  EXPECT_FALSE(world.GetIgnoreLayerCollision(4, 3));
}

}  // namespace
}  // namespace wk
