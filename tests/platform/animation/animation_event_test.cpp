// Animation events: sent once per pass of a state, also when a frame steps over them, once per
// loop of a looping state, by name and with their argument, to the behaviours of the model.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/events/event.h"
#include "support/engine_fixture.h"

namespace wk {
namespace {

// The kind of relay a creature model carries: turns animation events into calls and events.
class ModelRelay : public Behaviour {
 public:
  // Every call in order of arrival, with any argument after a colon, so tests can compare order
  // and content together.
  std::vector<std::string> calls;
  Event<> onAttackComplete;

  void Hit() { calls.push_back("Hit"); }
  // Logs the call before raising the event, so a listener already finds it in calls.
  void AttackComplete() {
    calls.push_back("AttackComplete");
    onAttackComplete.Raise();
  }
  void Step() { calls.push_back("Step"); }
  void Footstep(int foot) { calls.push_back("Footstep:" + std::to_string(foot)); }
  void Roar(float pitch) { calls.push_back("Roar:" + std::to_string(pitch)); }
  void Say(const std::string& line) { calls.push_back("Say:" + line); }
  // Records which kind of value the argument holds, not the value itself: 0 for no argument and 2
  // for a float.
  void Any(const OperationArg& arg) { calls.push_back("Any:" + std::to_string(arg.index())); }

  const OperationTable& Operations() const override {
    // Built on first use and shared by all instances, since it holds member pointers and no
    // object. Of lists the entries without a parameter; With adds those that take one.
    static const OperationTable t = OperationTable::Of<ModelRelay>({{"Hit", &ModelRelay::Hit},
                                                                    {"AttackComplete", &ModelRelay::AttackComplete},
                                                                    {"Step", &ModelRelay::Step}})
                                        .With("Footstep", &ModelRelay::Footstep)
                                        .With("Roar", &ModelRelay::Roar)
                                        .With("Say", &ModelRelay::Say)
                                        .With("Any", &ModelRelay::Any);
    return t;
  }
};

// Another behaviour on the model that only knows one of the names.
class HitCounter : public Behaviour {
 public:
  int hits = 0;
  void Hit() { ++hits; }
  const OperationTable& Operations() const override {
    static const OperationTable t = OperationTable::Of<HitCounter>({{"Hit", &HitCounter::Hit}});
    return t;
  }
};

class AnimationEventTest : public test::EngineTest {
 protected:
  // Tests add their states before calling Spawn, which hands the controller to the animator.
  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>("Creature");
  GameObject* root = nullptr;
  GameObject* model = nullptr;
  Animator* animator = nullptr;
  // Like the pointers above, null until Spawn has run and not owned by the fixture.
  ModelRelay* relay = nullptr;

  // The relay and the animator share the child object, because events go to behaviours on the
  // animator's own object. The root stays free of them so a test can show it is not reached.
  void Spawn() {
    root = engine.CreateGameObject("creature");
    model = engine.CreateGameObject("model", &root->transform());
    relay = model->AddComponent<ModelRelay>();
    animator = model->AddComponent<Animator>(controller);
  }
  int Count(const std::string& call) const { return static_cast<int>(std::count(relay->calls.begin(), relay->calls.end(), call)); }
};

TEST_F(AnimationEventTest, FireOncePerPassOfAStateThatDoesNotLoop) {
  // Event times are fractions of the state's length. At 60 frames a second, 0.5 of this 1 s state
  // is reached on frame 30 and the event at 1.0 on frame 60.
  controller->AddState({.name = "Bite", .length = 1.0f, .events = {{0.5f, "Hit"}, {1.0f, "AttackComplete"}}});
  Spawn();
  Frames(29);
  EXPECT_TRUE(relay->calls.empty());
  Frames(1);
  EXPECT_EQ(relay->calls, (std::vector<std::string>{"Hit"}));
  Frames(30);
  EXPECT_EQ(relay->calls, (std::vector<std::string>{"Hit", "AttackComplete"}));
  Frames(120);  // the state holds its last pose: nothing more
  EXPECT_EQ(relay->calls.size(), 2u);
  animator->Play("Bite");
  Frames(60);
  EXPECT_EQ(Count("Hit"), 2) << "playing the state again is a new pass";
  EXPECT_EQ(Count("AttackComplete"), 2);
}

TEST_F(AnimationEventTest, FireWhenAFrameStepsOverThemInOrder) {
  // Listed out of order on purpose: the calls must follow the event times, not the order of the
  // description.
  controller->AddState({.name = "Bite", .length = 0.5f, .events = {{0.3f, "AttackComplete"}, {0.2f, "Hit"}}});
  Spawn();
  engine.Frame(0.3);  // one long frame: normalised 0 → 0.6
  EXPECT_EQ(relay->calls, (std::vector<std::string>{"Hit", "AttackComplete"}));
}

TEST_F(AnimationEventTest, FireOncePerLoopOfALoopingState) {
  controller->AddState({.name = "Run", .length = 0.5f, .loop = true, .events = {{0.25f, "Step"}}});
  Spawn();
  // 2 s over a 0.5 s state makes four loops, each passing 0.25 once.
  Seconds(2.0);
  EXPECT_EQ(Count("Step"), 4);
  relay->calls.clear();
  animator->set_speed(5.0f);
  engine.Frame(0.3);  // 1.5 s of animation in one step: three loops
  EXPECT_EQ(Count("Step"), 3);
}

TEST_F(AnimationEventTest, AnEventAtZeroFiresOnEntryAndAtEachLoop) {
  controller->AddState({.name = "Run", .length = 0.5f, .loop = true, .events = {{0.0f, "Step"}}});
  Spawn();
  // An event at 0 has nothing before it to step over, so entering the state has to send it.
  Frames(1);
  EXPECT_EQ(Count("Step"), 1);
  Frames(29);  // 0.5 s: the second loop begins
  EXPECT_EQ(Count("Step"), 2);
}

TEST_F(AnimationEventTest, TheSourceStateStillSendsItsEventsDuringATransition) {
  controller->AddState({.name = "Bite", .length = 0.5f, .events = {{0.95f, "AttackComplete"}}});
  controller->AddState({.name = "Idle", .length = 1.0f, .loop = true, .events = {{0.05f, "Step"}}});
  // The exit time is a fraction as well: 0.9 of 0.5 s is 0.45 s, or 27 frames.
  controller->AddTransition("Bite", {.destination = "Idle", .hasExitTime = true, .exitTime = 0.9f, .duration = 0.1f});
  Spawn();
  Frames(27);  // 0.9: the transition begins
  ASSERT_TRUE(animator->IsInTransition(0));
  // Three frames are 0.05 s. Bite moves from 0.9 to 1.0 and passes its event at 0.95, while Idle,
  // already running as the destination, reaches its own at 0.05.
  Frames(3);
  EXPECT_EQ(Count("AttackComplete"), 1);
  EXPECT_EQ(Count("Step"), 1);
}

TEST_F(AnimationEventTest, ReachEveryBehaviourOnTheModelThatHasTheNameEnabledOrNot) {
  controller->AddState({.name = "Bite", .length = 0.5f, .events = {{0.5f, "Hit"}}});
  Spawn();
  auto* counter = model->AddComponent<HitCounter>();
  // Being disabled does not exempt a behaviour from animation events.
  counter->set_enabled(false);
  auto* onRoot = root->AddComponent<HitCounter>();
  // 15 frames are 0.25 s, half of the 0.5 s state, which is where the event sits.
  Frames(15);
  EXPECT_EQ(Count("Hit"), 1);
  EXPECT_EQ(counter->hits, 1);
  EXPECT_EQ(onRoot->hits, 0) << "only the animator's own object";
}

TEST_F(AnimationEventTest, OneShotListenersOfTheRelayHearTheEventOnce) {
  controller->AddState({.name = "Bite", .length = 0.5f, .loop = true, .events = {{1.0f, "AttackComplete"}}});
  Spawn();
  int heard = 0;
  // The relay raises the event at the end of each of the four loops, but this listener is dropped
  // after the first.
  relay->onAttackComplete.AddOnce([&] { ++heard; });
  Seconds(2.0);
  EXPECT_EQ(Count("AttackComplete"), 4);
  EXPECT_EQ(heard, 1);
}

TEST_F(AnimationEventTest, ArgumentsReachTheEntryOfTheirKind) {
  // An event is matched by name and by the kind of its argument. Footstep has only an integer
  // entry, so the event carrying text calls nothing, and seven events produce six calls.
  controller->AddState({.name = "Walk",
                        .length = 1.0f,
                        .events = {{0.1f, "Footstep", 2},
                                   {0.2f, "Roar", 1.5f},
                                   {0.3f, "Say", std::string("grr")},
                                   {0.4f, "Step", 7},              // plain entry: the argument is dropped
                                   {0.5f, "Footstep", std::string("x")},  // no entry takes text or nothing
                                   {0.6f, "Any", 3.0f},
                                   {0.7f, "Any"}}});
  Spawn();
  Frames(60);
  EXPECT_EQ(relay->calls,
            (std::vector<std::string>{"Footstep:2", "Roar:" + std::to_string(1.5f), "Say:grr", "Step", "Any:2", "Any:0"}));
}

TEST_F(AnimationEventTest, AReceiverDestroyingTheModelStopsFurtherCalls) {
  // Counts through a pointer to a local of the test, because the component is destroyed along with
  // the model and its own fields could not be read afterwards.
  struct Destroyer : Behaviour {
    int* calls = nullptr;
    void Hit() {
      ++*calls;
      wk::Destroy(&gameObject());
    }
    const OperationTable& Operations() const override {
      static const OperationTable t = OperationTable::Of<Destroyer>({{"Hit", &Destroyer::Hit}});
      return t;
    }
  };
  controller->AddState({.name = "Bite", .length = 0.5f, .events = {{0.2f, "Hit"}, {0.4f, "Hit"}}});
  Spawn();
  int destroyerCalls = 0;
  model->AddComponent<Destroyer>()->calls = &destroyerCalls;
  // 0.3 s is 0.6 of the state, past both 0.2 and 0.4. Afterwards model, relay and animator must
  // not be used, so the checks rely on the local counter and a search by name.
  engine.Frame(0.3);  // both events in one step; the first one destroys the model
  EXPECT_EQ(destroyerCalls, 1) << "the second event found the model's behaviours being destroyed";
  EXPECT_EQ(engine.Find("model"), nullptr);
}

}  // namespace
}  // namespace wk
