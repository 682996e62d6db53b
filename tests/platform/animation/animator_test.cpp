// Animator state machines: transitions by trigger, parameters and exit time, any-state
// transitions, the state reported during a transition, and when in the frame animators advance.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "support/engine_fixture.h"

namespace wk {
namespace {

// Builds small AnimatorController state machines in code, attaches them to an Animator on a model
// object, steps the engine frame by frame and reads back which state is current and how far it has
// played. The fixture holds the controller, model and animator; a test usually fills the
// controller first, then calls Spawn, then mixes parameter writes with Frames calls. A frame is
// 1/60 s, so frame counts translate straight into state times. Derived fixtures supply ready-made
// controllers for any-state and timed transitions, and a probe component logs when, within a
// frame, the animator moves.
class AnimatorTest : public test::EngineTest {
 protected:
  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>("Creature");
  GameObject* model = nullptr;
  // Null until Spawn or the test itself sets it; CurrentIs dereferences it without a check.
  Animator* animator = nullptr;

  // Idle (1 s, loops) → Jump on trigger "Jump" at the end of an idle loop's half;
  // Jump (0.5 s) → Idle when it has played through.
  void BuildJumpController() {
    controller->AddTrigger("Jump");
    controller->AddState({.name = "Idle", .length = 1.0f, .loop = true});
    controller->AddState({.name = "Jump", .length = 0.5f});
    // Exit time is a fraction of the source state's length, not seconds: 0.5 of a 1 s loop is
    // frame 30, and the point comes round again in the next loop at frame 90. No duration is
    // given, so the switch is complete in the frame that starts it.
    controller->AddTransition("Idle", {.destination = "Jump",
                                       .conditions = {AnimatorCondition::Trigger("Jump")},
                                       .hasExitTime = true,
                                       .exitTime = 0.5f});
    // With no conditions the exit time alone decides: 1.0 of 0.5 s is 30 frames after Jump was
    // entered.
    controller->AddTransition("Jump", {.destination = "Idle", .hasExitTime = true, .exitTime = 1.0f});
  }

  void Spawn() {
    model = engine.CreateGameObject("model");
    animator = model->AddComponent<Animator>(controller);
  }

  // Looks at layer 0 alone, and during a timed transition it still answers for the source state.
  bool CurrentIs(const char* name) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); }
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultValues) {
  controller->AddFloat("SpeedY", 1.5f);
  controller->AddBool("IsInWater", true);
  controller->AddState({.name = "Idle", .length = 2.0f, .loop = true});
  controller->AddState({.name = "Swim", .length = 1.0f, .loop = true});
  // Swim was added second. Without this call the animator would start in the first state added,
  // which is what the other tests rely on.
  controller->SetDefaultState("Swim");
  Spawn();
  EXPECT_TRUE(CurrentIs("Swim"));
  // A state answers to its bare name and to its layer's name, a dot and the state name; the first
  // layer is called "Base Layer".
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Swim"));
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FLOAT_EQ(animator->GetFloat("SpeedY"), 1.5f);
  EXPECT_TRUE(animator->GetBool("IsInWater"));
  EXPECT_FALSE(animator->IsInTransition(0));
  // Outside a transition there is no next state, so the info matches not even a state that exists
  // in the controller.
  EXPECT_FALSE(animator->GetNextAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, TriggerTransitionWaitsForTheExitTime) {
  BuildJumpController();
  Spawn();
  Frames(6);  // idle at 0.1
  animator->SetTrigger("Jump");
  Frames(23);  // 0.483
  EXPECT_TRUE(CurrentIs("Idle"));
  // GetBool also reads triggers, which is how the tests see whether one is still pending.
  EXPECT_TRUE(animator->GetBool("Jump")) << "the trigger waits, unconsumed";
  Frames(1);  // 0.5: the exit time is reached
  EXPECT_TRUE(CurrentIs("Jump"));
  EXPECT_FALSE(animator->GetBool("Jump")) << "starting the transition consumed the trigger";
}

// A trigger set at 0.6 must not fire at once just because 0.5 has already gone by. 36 + 53 = 89
// frames is 1.483 loops, and frame 90 reaches the exit point of the second loop.
TEST_F(AnimatorTest, TriggerAfterTheLoopsExitPointWaitsForTheNextLoop) {
  BuildJumpController();
  Spawn();
  Frames(36);  // idle at 0.6, past this loop's 0.5
  animator->SetTrigger("Jump");
  Frames(53);  // 1.483
  EXPECT_TRUE(CurrentIs("Idle"));
  Frames(1);  // 1.5
  EXPECT_TRUE(CurrentIs("Jump"));
}

TEST_F(AnimatorTest, ExitTimeOneReturnsAfterTheStatesLengthAndTheTriggerFiresOnce) {
  BuildJumpController();
  Spawn();
  animator->SetTrigger("Jump");
  // The trigger is set before the first frame, so Idle leaves at its first exit point, on frame
  // 30, and Jump is entered there at time 0.
  Frames(30);
  ASSERT_TRUE(CurrentIs("Jump"));
  Frames(29);
  EXPECT_TRUE(CurrentIs("Jump"));
  // Jump lasts 30 frames and its entry frame does not count towards them, so 29 more frames give
  // 29/30.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 29.0 / 30.0, 1e-4);
  Frames(1);  // 0.5 s of jump
  EXPECT_TRUE(CurrentIs("Idle"));
  // 120 frames take Idle past its exit point twice; a trigger left set would start Jump at the
  // first of them.
  for (int i = 0; i < 120; ++i) {  // two more idle loops: the consumed trigger does not jump again
    Frames(1);
    ASSERT_TRUE(CurrentIs("Idle")) << "frame " << i;
  }
}

TEST_F(AnimatorTest, ResetTriggerCancelsAWaitingTrigger) {
  BuildJumpController();
  Spawn();
  animator->SetTrigger("Jump");
  animator->ResetTrigger("Jump");
  // 90 frames cover the exit points at 0.5 and 1.5, so a trigger that survived the reset would
  // have had two chances to act.
  Frames(90);
  EXPECT_TRUE(CurrentIs("Idle"));
}

// One row of the condition table. The test calls declare before it adds the states, puts condition
// on the Idle → Run transition, and applies miss and then hit to the spawned animator.
struct ParameterCase {
  // Becomes the last part of the generated test name, so it must be unique among the rows and made
  // of letters, digits or underscores.
  const char* label;
  std::function<void(AnimatorController&)> declare;  // the parameter and its condition
  std::function<void(Animator&)> miss;                // a value that keeps the source state
  std::function<void(Animator&)> hit;                 // a value that starts the transition
  AnimatorCondition condition;
};

class ParameterTransitionTest : public AnimatorTest, public ::testing::WithParamInterface<ParameterCase> {};

// The transition has no exit time, so it may start in any frame: ten frames with the missing value
// must leave Idle alone, and a single frame after the hitting value must be enough.
TEST_P(ParameterTransitionTest, StartsOnlyWhenTheConditionHolds) {
  const ParameterCase& c = GetParam();
  c.declare(*controller);
  controller->AddState({.name = "Idle", .length = 1.0f, .loop = true});
  controller->AddState({.name = "Run", .length = 0.6f, .loop = true});
  controller->AddTransition("Idle", {.destination = "Run", .conditions = {c.condition}});
  Spawn();
  // Has to come before the first frame, because a declared default may already satisfy the
  // condition. In IntNotEqual the parameter starts at 1, which is not 0, so Idle would be left at
  // once if miss did not write 0.
  c.miss(*animator);
  Frames(10);
  EXPECT_TRUE(CurrentIs("Idle"));
  c.hit(*animator);
  Frames(1);
  EXPECT_TRUE(CurrentIs("Run"));
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, ParameterTransitionTest,
    ::testing::Values(
        ParameterCase{"IntEquals", [](AnimatorController& c) { c.AddInt("Mode"); },
                      [](Animator& a) { a.SetInteger("Mode", 2); }, [](Animator& a) { a.SetInteger("Mode", 3); },
                      AnimatorCondition::Equals("Mode", 3)},
        ParameterCase{"IntNotEqual", [](AnimatorController& c) { c.AddInt("Mode", 1); },
                      [](Animator& a) { a.SetInteger("Mode", 0); }, [](Animator& a) { a.SetInteger("Mode", 5); },
                      AnimatorCondition::NotEqual("Mode", 0)},
        ParameterCase{"IntGreater", [](AnimatorController& c) { c.AddInt("Mode"); },
                      [](Animator& a) { a.SetInteger("Mode", 4); }, [](Animator& a) { a.SetInteger("Mode", 5); },
                      AnimatorCondition::Greater("Mode", 4.0f)},
        ParameterCase{"FloatGreater", [](AnimatorController& c) { c.AddFloat("SpeedY"); },
                      [](Animator& a) { a.SetFloat("SpeedY", 4.0f); }, [](Animator& a) { a.SetFloat("SpeedY", 4.01f); },
                      AnimatorCondition::Greater("SpeedY", 4.0f)},
        ParameterCase{"FloatLess", [](AnimatorController& c) { c.AddFloat("SpeedY", 1.0f); },
                      [](Animator& a) { a.SetFloat("SpeedY", 0.1f); }, [](Animator& a) { a.SetFloat("SpeedY", -0.5f); },
                      AnimatorCondition::Less("SpeedY", 0.0f)},
        ParameterCase{"BoolIf", [](AnimatorController& c) { c.AddBool("IsInAir"); },
                      [](Animator& a) { a.SetBool("IsInAir", false); }, [](Animator& a) { a.SetBool("IsInAir", true); },
                      AnimatorCondition::If("IsInAir")},
        ParameterCase{"BoolIfNot", [](AnimatorController& c) { c.AddBool("IsInWater", true); },
                      [](Animator& a) { a.SetBool("IsInWater", true); }, [](Animator& a) { a.SetBool("IsInWater", false); },
                      AnimatorCondition::IfNot("IsInWater")}),
    [](const ::testing::TestParamInfo<ParameterCase>& info) { return std::string(info.param.label); });

// The float condition holds by itself for five frames without effect; the transition starts in the
// first frame in which the bool holds too.
TEST_F(AnimatorTest, AllConditionsOfATransitionMustHold) {
  controller->AddFloat("SpeedY");
  controller->AddBool("IsInAir");
  controller->AddState({.name = "Idle", .length = 1.0f, .loop = true});
  controller->AddState({.name = "Fly", .length = 1.0f, .loop = true});
  controller->AddTransition("Idle", {.destination = "Fly",
                                     .conditions = {AnimatorCondition::Greater("SpeedY", 1.0f), AnimatorCondition::If("IsInAir")}});
  Spawn();
  animator->SetFloat("SpeedY", 2.0f);
  Frames(5);
  EXPECT_TRUE(CurrentIs("Idle"));
  animator->SetBool("IsInAir", true);
  Frames(1);
  EXPECT_TRUE(CurrentIs("Fly"));
}

// Each refused write returns false, and the reads afterwards show that the stored values are still
// the declared defaults.
TEST_F(AnimatorTest, WritesOfTheWrongTypeOrUnknownNamesChangeNothing) {
  controller->AddFloat("SpeedY");
  controller->AddTrigger("Attack");
  controller->AddState({.name = "Idle", .length = 1.0f, .loop = true});
  Spawn();
  // An int is not converted to fit a float parameter; the setter has to match the declared type.
  EXPECT_FALSE(animator->SetInteger("SpeedY", 3));
  // SetBool is refused on a trigger although GetBool can read one.
  EXPECT_FALSE(animator->SetBool("Attack", true));
  EXPECT_FALSE(animator->SetTrigger(""));
  EXPECT_FALSE(animator->SetFloat("Missing", 1.0f));
  // Name and type are right here; the value alone is refused, so a NaN does not reach the
  // comparisons in the conditions.
  EXPECT_FALSE(animator->SetFloat("SpeedY", std::nanf("")));
  EXPECT_FLOAT_EQ(animator->GetFloat("SpeedY"), 0.0f);
  EXPECT_FALSE(animator->GetBool("Attack"));
  EXPECT_TRUE(animator->HasParameter("Attack"));
  EXPECT_FALSE(animator->HasParameter("Dead"));
}

// Prepares a controller in which Dead can be reached from any state. SetUp stops short of Spawn,
// so each test calls it before touching the animator.
class AnyStateTest : public AnimatorTest {
 protected:
  void SetUp() override {
    controller->AddTrigger("Attack");
    controller->AddTrigger("Dead");
    controller->AddBool("IsDead");
    controller->AddState({.name = "Idle", .length = 1.0f, .loop = true});
    // Parameters and states are named separately: "Attack" is both a trigger and a state here.
    controller->AddState({.name = "Attack", .length = 0.5f});
    controller->AddState({.name = "Dead", .length = 1.0f});
    controller->AddTransition("Idle", {.destination = "Attack", .conditions = {AnimatorCondition::Trigger("Attack")}});
    controller->AddTransition("Attack", {.destination = "Idle", .hasExitTime = true});
    // IsDead is a bool, so unlike a trigger it is not consumed and the condition goes on holding
    // after Dead is entered.
    controller->AddAnyStateTransition({.destination = "Dead", .conditions = {AnimatorCondition::If("IsDead")}});
  }
};

// Attack has no transition of its own to Dead, so only the any-state one can explain the switch.
// Three frames leave Attack well short of its 30, so it cannot have returned to Idle by itself.
TEST_F(AnyStateTest, LeavesWhicheverStateIsCurrent) {
  Spawn();
  animator->SetTrigger("Attack");
  Frames(3);
  ASSERT_TRUE(CurrentIs("Attack"));
  animator->SetBool("IsDead", true);
  Frames(1);
  EXPECT_TRUE(CurrentIs("Dead"));
}

// In the first frame both Idle → Attack and the any-state transition could start. The any-state
// one wins, and only the winner consumes its triggers.
TEST_F(AnyStateTest, ComesBeforeTheStatesOwnTransitions) {
  Spawn();
  animator->SetTrigger("Attack");
  animator->SetBool("IsDead", true);
  Frames(1);
  EXPECT_TRUE(CurrentIs("Dead"));
  EXPECT_TRUE(animator->GetBool("Attack")) << "the trigger of the transition not taken stays set";
}

TEST_F(AnyStateTest, DoesNotRestartItsOwnDestinationUnlessAllowed) {
  Spawn();
  animator->SetBool("IsDead", true);
  // Frame 1 enters Dead at time 0 and the other 30 play half of its 1 s. IsDead is still true in
  // each of them, so a restart would keep the time near 0.
  Frames(31);
  ASSERT_TRUE(CurrentIs("Dead"));
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5, 1e-4) << "entered once, then kept playing";
}

// Hit is the only state and so also the start. After 30 frames it is at 0.5; the trigger takes it
// back to 0, where simply playing on would have given 31/60, about 0.517.
TEST_F(AnimatorTest, AnyStateTransitionToSelfRestartsWhenAllowed) {
  controller->AddTrigger("GotHit");
  controller->AddState({.name = "Hit", .length = 1.0f});
  controller->AddAnyStateTransition(
      {.destination = "Hit", .conditions = {AnimatorCondition::Trigger("GotHit")}, .canTransitionToSelf = true});
  Spawn();
  Frames(30);
  animator->SetTrigger("GotHit");
  Frames(1);
  EXPECT_TRUE(CurrentIs("Hit"));
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0, 1e-6);
}

// Unlike AnyStateTest, SetUp also spawns, so a test starts with a live animator in Idle. The
// transition's 0.25 s is 15 frames.
class TransitionTest : public AnimatorTest {
 protected:
  // Idle (1 s loop) → Run (0.5 s loop) over 0.25 s when SpeedY > 1; Run → Attack on a trigger.
  void SetUp() override {
    controller->AddFloat("SpeedY");
    controller->AddTrigger("Attack");
    controller->AddState({.name = "Idle", .length = 1.0f, .loop = true});
    controller->AddState({.name = "Run", .length = 0.5f, .loop = true});
    controller->AddState({.name = "Attack", .length = 0.5f});
    controller->AddTransition("Idle", {.destination = "Run",
                                       .conditions = {AnimatorCondition::Greater("SpeedY", 1.0f)},
                                       .duration = 0.25f});
    controller->AddTransition("Run", {.destination = "Attack", .conditions = {AnimatorCondition::Trigger("Attack")}});
    Spawn();
  }
};

// Both states advance during the transition. It begins in frame 7, with Idle at 7/60 and Run at 0;
// 14 frames later Idle is at 21/60 and Run at (14/60)/0.5, about 0.467. One frame more and Run
// becomes current at 0.5, not at 0.
TEST_F(TransitionTest, CurrentStateIsTheSourceUntilTheTransitionEnds) {
  Frames(6);
  animator->SetFloat("SpeedY", 2.0f);
  Frames(1);
  ASSERT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(CurrentIs("Idle"));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Run"));
  EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.0f);

  Frames(14);  // 14 of the 15 frames of the transition
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(CurrentIs("Idle"));
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 21.0 / 60.0, 1e-4) << "the source keeps playing";
  EXPECT_NEAR(animator->GetNextAnimatorStateInfo(0).normalizedTime, (14.0 / 60.0) / 0.5, 1e-4);

  Frames(1);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(CurrentIs("Run"));
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25 / 0.5, 1e-4)
      << "the destination has been playing since the transition began";
  // Run has moved from next to current, and the next slot is empty again.
  EXPECT_FALSE(animator->GetNextAnimatorStateInfo(0).IsName("Run"));
}

// The transition starts in frame 1 and ends in frame 16. Run's own transition is examined in that
// same ending frame, so Attack is already current there and no frame ends with Run as the current
// state.
TEST_F(TransitionTest, ATriggerFiredDuringATransitionActsWhenItEnds) {
  animator->SetFloat("SpeedY", 2.0f);
  Frames(1);
  ASSERT_TRUE(animator->IsInTransition(0));
  animator->SetTrigger("Attack");
  Frames(14);
  EXPECT_TRUE(CurrentIs("Idle")) << "a running transition is not interrupted";
  Frames(1);
  EXPECT_TRUE(CurrentIs("Attack"));
}

TEST_F(TransitionTest, PlayJumpsAtOnceAndDropsARunningTransition) {
  animator->SetFloat("SpeedY", 2.0f);
  Frames(3);
  ASSERT_TRUE(animator->IsInTransition(0));
  animator->SetFloat("SpeedY", 0.0f);
  // Takes effect inside the call: no frame runs before the checks, and neither a transition from
  // Idle to Attack nor a trigger is needed.
  EXPECT_TRUE(animator->Play("Attack"));
  EXPECT_TRUE(CurrentIs("Attack"));
  EXPECT_FALSE(animator->IsInTransition(0));
  // An unknown state name returns false and leaves the current state as it was.
  EXPECT_FALSE(animator->Play("Nowhere"));
  EXPECT_TRUE(CurrentIs("Attack"));
}

// The reported length is the time the state really takes: 0.6 s at speed 2 is 0.3 s. Normalized
// time follows the same rate, so 9 frames, 0.15 s, cover 0.3 s of the 0.6 s.
TEST_F(TransitionTest, LengthReportsTheStatesDurationAtItsSpeed) {
  auto fast = std::make_shared<AnimatorController>();
  fast->AddState({.name = "Hit", .length = 0.6f, .speed = 2.0f});
  // Swapping the controller on a live animator puts it in the new controller's starting state at
  // once; the info read next already describes Hit.
  animator->SetController(fast);
  const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_FLOAT_EQ(info.length, 0.3f);
  Frames(9);  // 0.15 s at twice the speed: half the state
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5, 1e-4);
}

// ---- When animators advance ------------------------------------------------------------------

std::vector<std::string>* g_log = nullptr;

// Logs the state it sees in Update and in LateUpdate, and the event when it arrives. It writes
// through g_log, which must point at a live vector for as long as frames run with a probe in the
// scene.
class FramePointProbe : public Behaviour {
 public:
  // Must be set before the first frame, since both callbacks dereference it.
  Animator* animator = nullptr;
  // One-shot request: Update sets the trigger and clears this again.
  bool fire = false;
  void Landed() { g_log->push_back("event"); }
  // Lets an animation event reach Landed by its name. The table is a function-local static, built
  // on the first call and shared by all probes.
  const OperationTable& Operations() const override {
    static const OperationTable t = OperationTable::Of<FramePointProbe>({{"Landed", &FramePointProbe::Landed}});
    return t;
  }

 protected:
  // The trigger is set before the state is logged, so an entry of "update:Idle" in the firing
  // frame shows that SetTrigger by itself switches nothing.
  void Update() override {
    if (fire) animator->SetTrigger("Jump");
    fire = false;
    g_log->push_back(std::string("update:") + (animator->GetCurrentAnimatorStateInfo(0).IsName("Jump") ? "Jump" : "Idle"));
  }
  void LateUpdate() override {
    g_log->push_back(std::string("late:") + (animator->GetCurrentAnimatorStateInfo(0).IsName("Jump") ? "Jump" : "Idle"));
  }
};

// In the firing frame both callbacks still see Idle, yet Jump is current once the frame is over,
// so the animator must have moved after LateUpdate. The event at time 0 of Jump is sent one frame
// later, when the state first advances, rather than on entry.
TEST_F(AnimatorTest, AdvancesAfterLateUpdateSoTriggersFromUpdateActTheSameFrame) {
  std::vector<std::string> log;
  g_log = &log;
  controller->AddTrigger("Jump");
  controller->AddState({.name = "Idle", .length = 1.0f, .loop = true});
  controller->AddState({.name = "Jump", .length = 0.5f, .events = {{0.0f, "Landed"}}});
  controller->AddTransition("Idle", {.destination = "Jump", .conditions = {AnimatorCondition::Trigger("Jump")}});
  Spawn();
  auto* probe = model->AddComponent<FramePointProbe>();
  probe->animator = animator;
  // Runs one frame with fire off and discards its entries, so the log compared below covers a
  // single frame.
  Frames(1);
  log.clear();
  probe->fire = true;
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"update:Idle", "late:Idle"}));
  EXPECT_TRUE(CurrentIs("Jump")) << "switched in the same frame, after LateUpdate";
  log.clear();
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"update:Jump", "late:Jump", "event"}))
      << "events are sent by the animator's update, after LateUpdate";
  // The log is a local of this test; the global must not keep pointing at it.
  g_log = nullptr;
}

TEST_F(AnimatorTest, FollowsScaledTimeUnlessToldToUseUnscaledTime) {
  BuildJumpController();
  Spawn();
  GameObject* menuModel = engine.CreateGameObject("menuModel");
  // Both animators share one controller but keep their own state and parameters: the trigger set
  // on the first does not make this one jump.
  auto* menuAnimator = menuModel->AddComponent<Animator>(controller);
  menuAnimator->updateMode = AnimatorUpdateMode::kUnscaledTime;
  engine.time().timeScale = 0.0f;
  animator->SetTrigger("Jump");
  Frames(60);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_TRUE(CurrentIs("Idle")) << "frozen: the trigger waits";
  // Normalized time counts on through loops instead of wrapping, so 60 frames of a 1 s loop read
  // 1.0 and not 0.
  EXPECT_NEAR(menuAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0, 1e-4);
  // 60 frames at half scale add 0.5 s to an Idle still at 0, which reaches the exit point in the
  // last of them.
  engine.time().timeScale = 0.5f;
  Frames(60);  // half a second of scaled time: idle reaches its exit point
  EXPECT_TRUE(CurrentIs("Jump"));
}

TEST_F(AnimatorTest, SpeedScalesTheAnimatorsStep) {
  BuildJumpController();
  Spawn();
  animator->set_speed(2.0f);
  // 15 frames are 0.25 s, doubled to 0.5. That is also Idle's exit point, but without the trigger
  // nothing starts.
  Frames(15);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5, 1e-4);
  // A negative speed throws and the earlier value stays in force.
  EXPECT_THROW(animator->set_speed(-1.0f), std::invalid_argument);
  EXPECT_FLOAT_EQ(animator->speed(), 2.0f);
}

TEST_F(AnimatorTest, DisabledOrInactiveAnimatorDoesNotAdvance) {
  BuildJumpController();
  Spawn();
  // Has to be set before disabling; otherwise the animator would return to its defaults and the
  // 0.2 would be lost.
  animator->keepAnimatorStateOnDisable = true;
  Frames(12);  // 0.2
  animator->set_enabled(false);
  // Parameter writes are accepted while disabled; the trigger is kept and acts once Idle gets to
  // 0.5.
  animator->SetTrigger("Jump");
  Frames(60);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2, 1e-4);
  EXPECT_TRUE(CurrentIs("Idle"));
  animator->set_enabled(true);
  // Deactivating the object freezes the animator just as disabling the component does.
  model->SetActive(false);
  Frames(60);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2, 1e-4);
  model->SetActive(true);
  // 0.2 s + 18/60 s = 0.5 s, so neither pause added any time.
  Frames(18);  // 0.5: the trigger kept while disabled now acts
  EXPECT_TRUE(CurrentIs("Jump"));
}

// Jump is entered in frame 30, so frame 31 is inside it. The reset happens within set_enabled,
// with no frame in between, and SpeedY goes back to its declared 0.5 rather than to zero.
TEST_F(AnimatorTest, DisablingResetsToTheDefaultsUnlessKeepingState) {
  BuildJumpController();
  controller->AddFloat("SpeedY", 0.5f);
  Spawn();
  animator->SetTrigger("Jump");
  animator->SetFloat("SpeedY", 3.0f);
  Frames(31);
  ASSERT_TRUE(CurrentIs("Jump"));
  animator->set_enabled(false);
  EXPECT_TRUE(CurrentIs("Idle"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_FLOAT_EQ(animator->GetFloat("SpeedY"), 0.5f);
}

// Does not use Spawn, which would pass the fixture's controller. Writes and Play return false,
// frames run without effect, and the state info comes back empty: it matches no name and has
// length 0.
TEST_F(AnimatorTest, WithoutAControllerReportsNothingAndIgnoresWrites) {
  model = engine.CreateGameObject("model");
  animator = model->AddComponent<Animator>();
  EXPECT_FALSE(animator->SetTrigger("Attack"));
  EXPECT_FALSE(animator->Play("Idle"));
  Frames(3);
  EXPECT_FALSE(CurrentIs("Idle"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.0f);
  EXPECT_FALSE(animator->IsInTransition(0));
  // A layer index that does not exist yields the same empty info.
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(3).IsName("Idle"));
}

TEST_F(AnimatorTest, LayersRunSideBySideOnSharedParameters) {
  controller->AddTrigger("Attack");
  controller->AddState({.name = "Idle", .length = 1.0f, .loop = true});
  // The returned index ties later states and transitions to this layer; calls that leave it out go
  // to the base layer.
  const int upper = controller->AddLayer("Upper");
  controller->AddState({.name = "Rest", .length = 1.0f, .loop = true}, upper);
  controller->AddState({.name = "Swipe", .length = 0.5f}, upper);
  controller->AddTransition("Rest", {.destination = "Swipe", .conditions = {AnimatorCondition::Trigger("Attack")}}, upper);
  Spawn();
  // The trigger belongs to the animator, not to a layer. Upper uses it to leave Rest, while the
  // base layer, which has no transition, stays in Idle.
  animator->SetTrigger("Attack");
  Frames(1);
  EXPECT_TRUE(CurrentIs("Idle"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(upper).IsName("Upper.Swipe"));
}

}  // namespace
}  // namespace wk
