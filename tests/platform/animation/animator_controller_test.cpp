// Building animator controllers: bad descriptions are refused with a reason and change nothing.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/animation/animator_controller.h"

namespace wk {
namespace {

// Feeds an AnimatorController faulty descriptions and checks that each is refused with a telling
// reason and leaves the controller as it was. Base builds a small valid controller with one
// parameter of each type and two states, fresh for each case, so that an entry in the table needs
// to add only its one mistake. The table runs through parameters, states, events, transitions,
// conditions and layers. A final test covers what valid input leads to: the default state and the
// order of events.
AnimatorController Base() {
  AnimatorController c("Creature");
  c.AddFloat("SpeedY");
  c.AddInt("Mode");
  c.AddBool("IsDead");
  c.AddTrigger("Attack");
  c.AddState({.name = "Idle", .length = 1.0f, .loop = true});
  c.AddState({.name = "Attack", .length = 0.5f});
  return c;
}

// One faulty call, the name it gets in the test output and a fragment its error message must
// contain.
struct BadInput {
  const char* label;
  std::function<void(AnimatorController&)> build;
  // Only a part of the message, so the wording around it can change without breaking the case.
  const char* reasonContains;
};

class ControllerValidationTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(ControllerValidationTest, RefusesWithAReasonAndKeepsTheController) {
  AnimatorController c = Base();
  try {
    GetParam().build(c);
    // Reached only if the faulty call was accepted. An exception of another type passes the
    // handler below and fails the test too.
    FAIL() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().reasonContains), std::string::npos) << e.what();
  }
  // The counts are those of Base: SpeedY, Mode, IsDead and Attack as parameters, Idle and Attack
  // as states.
  EXPECT_EQ(c.parameters().size(), 4u);
  EXPECT_EQ(c.layer(0).states.size(), 2u);
  // Transitions are listed by source state, and index 0 is Idle, the state the faulty transitions
  // start from.
  EXPECT_TRUE(c.layer(0).transitions[0].empty());
  EXPECT_TRUE(c.layer(0).anyStateTransitions.empty());
  EXPECT_EQ(c.layer(0).defaultState, 0);
}

// Each entry breaks one rule and keeps the rest valid, so the expected reason is the one that
// applies. The unknown-state entries, for example, set hasExitTime, or they would also lack both
// an exit time and a condition.
INSTANTIATE_TEST_SUITE_P(
    BadInputs, ControllerValidationTest,
    ::testing::Values(
        BadInput{"DuplicateParameter", [](AnimatorController& c) { c.AddBool("SpeedY"); }, "exists already"},
        BadInput{"UnnamedParameter", [](AnimatorController& c) { c.AddTrigger(""); }, "needs a name"},
        BadInput{"DuplicateState", [](AnimatorController& c) { c.AddState({.name = "Idle"}); }, "exists already"},
        BadInput{"ZeroLength", [](AnimatorController& c) { c.AddState({.name = "Run", .length = 0.0f}); }, "length above 0"},
        BadInput{"NegativeSpeed", [](AnimatorController& c) { c.AddState({.name = "Run", .speed = -1.0f}); }, "speed"},
        BadInput{"EventOutsidePass",
                 [](AnimatorController& c) { c.AddState({.name = "Run", .events = {{1.5f, "Step"}}}); }, "within 0"},
        BadInput{"UnnamedEvent", [](AnimatorController& c) { c.AddState({.name = "Run", .events = {{0.5f, ""}}}); },
                 "no function name"},
        BadInput{"UnknownDefault", [](AnimatorController& c) { c.SetDefaultState("Fly"); }, "no state 'Fly'"},
        BadInput{"UnknownSource",
                 [](AnimatorController& c) { c.AddTransition("Fly", {.destination = "Idle", .hasExitTime = true}); },
                 "unknown state 'Fly'"},
        BadInput{"UnknownDestination",
                 [](AnimatorController& c) { c.AddTransition("Idle", {.destination = "Fly", .hasExitTime = true}); },
                 "unknown state 'Fly'"},
        BadInput{"UnknownParameter",
                 [](AnimatorController& c) {
                   // The condition counts as a trigger to start on, so the missing parameter is
                   // the only fault.
                   c.AddTransition("Idle", {.destination = "Attack", .conditions = {AnimatorCondition::Trigger("Jump")}});
                 },
                 "unknown parameter 'Jump'"},
        BadInput{"NeitherExitTimeNorCondition",
                 [](AnimatorController& c) { c.AddTransition("Idle", {.destination = "Attack"}); }, "exit time or a condition"},
        BadInput{"FloatEquals",
                 [](AnimatorController& c) {
                   // SpeedY is a float, and a float parameter takes no test for equality.
                   c.AddTransition("Idle", {.destination = "Attack", .conditions = {AnimatorCondition::Equals("SpeedY", 1)}});
                 },
                 "does not take that condition"},
        BadInput{"BoolGreater",
                 [](AnimatorController& c) {
                   // IsDead is a bool, which has no order to compare by.
                   c.AddTransition("Idle", {.destination = "Attack", .conditions = {AnimatorCondition::Greater("IsDead", 0)}});
                 },
                 "does not take that condition"},
        BadInput{"TriggerIfNot",
                 [](AnimatorController& c) {
                   // Uses the any-state path, so the condition check is shown to cover both ways
                   // of adding a transition. Attack here is the trigger, which shares its name
                   // with the destination state.
                   c.AddAnyStateTransition({.destination = "Attack", .conditions = {AnimatorCondition::IfNot("Attack")}});
                 },
                 "does not take that condition"},
        BadInput{"NegativeDuration",
                 [](AnimatorController& c) {
                   // The exit time makes this transition valid apart from its duration.
                   c.AddTransition("Idle", {.destination = "Attack", .hasExitTime = true, .duration = -0.1f});
                 },
                 "duration"},
        BadInput{"NoSuchLayer", [](AnimatorController& c) { c.AddState({.name = "Run"}, 2); }, "no layer 2"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.label); });

TEST(AnimatorControllerTest, FirstStateIsTheDefaultAndEventsAreKeptInTimeOrder) {
  AnimatorController c;
  // The later event is given first, so finding "Left" at index 0 shows that the controller sorted
  // them.
  c.AddState({.name = "Walk", .events = {{0.8f, "Right"}, {0.3f, "Left"}}});
  c.AddState({.name = "Run"});
  EXPECT_EQ(c.layer(0).defaultState, 0);
  EXPECT_EQ(c.layer(0).states[0].events[0].functionName, "Left");
  // The default is kept as an index in the order of adding, so choosing Run changes it from 0 to
  // 1.
  c.SetDefaultState("Run");
  EXPECT_EQ(c.layer(0).defaultState, 1);
}

}  // namespace
}  // namespace wk
