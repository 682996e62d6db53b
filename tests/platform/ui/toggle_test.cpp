// When a toggle's change event fires: by code, silently, by a click, and when its group turns it off.
#include <string>
#include <vector>

#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "ui_fixture.h"

namespace wk {
namespace {

// Pins down when a toggle reports a change and how a group limits which toggles are on. Each
// toggle from MakeToggle writes its name and new state to one shared log, so the log shows the
// order of events across toggles as well as their number. MakeTabs joins three toggles to a group
// and runs a frame, in which the group's start applies its rule. Tests then change state by code
// or by click and compare the whole log.
class ToggleTest : public test::UiTest {
 protected:
  std::vector<std::string> log;
  ToggleGroup* group = nullptr;
  Toggle* a = nullptr;
  Toggle* b = nullptr;
  Toggle* c = nullptr;

  Toggle* MakeToggle(const std::string& name, Vector2 at) {
    Toggle* t = Widget<Toggle>(name, at, {100, 100});
    // The name is captured by value because the listener outlives this call.
    t->onValueChanged.Add([this, name](bool on) { log.push_back(name + (on ? ":on" : ":off")); });
    return t;
  }
  // Three tabs in a group without switch-off; the group's start turns the first on, silently.
  void MakeTabs(bool allowSwitchOff = false) {
    group = engine.CreateGameObject("tabs")->AddComponent<ToggleGroup>();
    group->set_allowSwitchOff(allowSwitchOff);
    a = MakeToggle("a", {0, 0});
    b = MakeToggle("b", {200, 0});
    c = MakeToggle("c", {400, 0});
    // All three join before the frame runs, so the group's start already has its members when it
    // picks the first one.
    for (Toggle* t : {a, b, c}) t->SetGroup(group);
    Frames(1);
  }
};

TEST_F(ToggleTest, SetIsOnFiresOnlyWhenTheValueChanges) {
  Toggle* t = MakeToggle("t", {0, 0});
  t->SetIsOn(true);
  t->SetIsOn(true);
  t->SetIsOn(false);
  t->SetIsOn(false);
  EXPECT_EQ(log, (std::vector<std::string>{"t:on", "t:off"}));
}

TEST_F(ToggleTest, SetIsOnWithoutNotifyNeverFires) {
  MakeTabs();
  log.clear();
  b->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn()) << "the group still keeps one on";
  EXPECT_TRUE(log.empty()) << "neither the toggle nor the one its group turned off";
}

TEST_F(ToggleTest, ClickFlipsTheValueAndFiresWithTheNewValue) {
  Toggle* t = MakeToggle("t", {0, 0});
  Click({50, 50});
  EXPECT_TRUE(t->isOn());
  Click({50, 50});
  EXPECT_FALSE(t->isOn());
  // The third click must change nothing, which is why the log still ends with the second click's
  // event.
  t->set_interactable(false);
  Click({50, 50});
  EXPECT_FALSE(t->isOn());
  EXPECT_EQ(log, (std::vector<std::string>{"t:on", "t:off"}));
}

TEST_F(ToggleTest, GroupStartTurnsTheFirstOnSilently) {
  MakeTabs();
  EXPECT_TRUE(a->isOn());
  EXPECT_FALSE(b->isOn());
  EXPECT_TRUE(log.empty());
}

TEST_F(ToggleTest, SwitchingTabsFiresTheOldOffBeforeTheNewOn) {
  MakeTabs();
  std::vector<int> onCountSeen;
  // Counts the toggles that are on at the moment b reports. When b goes off because c goes on, the
  // count is still 1: c already reads as on although its own event comes after b's. The values are
  // therefore settled before the listeners run.
  b->onValueChanged.Add([&](bool) { onCountSeen.push_back(static_cast<int>(a->isOn()) + b->isOn() + c->isOn()); });
  // x = 250 falls on b, which spans 200 to 300.
  Click({250, 50});
  b->SetIsOn(false);  // refused: the last one on in a group without switch-off
  c->SetIsOn(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a:off", "b:on", "b:off", "c:on"}));
  EXPECT_EQ(onCountSeen, (std::vector<int>{1, 1})) << "never two on at once";
  EXPECT_TRUE(c->isOn());
}

TEST_F(ToggleTest, ClickOnTheTabThatIsOnDoesNothingWithoutSwitchOff) {
  MakeTabs();
  Click({50, 50});
  a->SetIsOn(false);
  EXPECT_TRUE(a->isOn());
  EXPECT_TRUE(log.empty());
}

TEST_F(ToggleTest, SwitchOffAllowedLetsTheLastOneGoOff) {
  MakeTabs(true);
  EXPECT_FALSE(a->isOn()) << "with switch-off allowed the start leaves all off";
  Click({50, 50});
  Click({50, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"a:on", "a:off"}));
}

TEST_F(ToggleTest, HiddenTogglesAreOutsideTheGroupRules) {
  MakeTabs();
  a->gameObject().SetActive(false);
  a->SetIsOn(false);  // allowed: a hidden toggle is not bound by its group
  // a is already off, so the group has nothing to switch off and only b's event follows.
  b->SetIsOn(true);
  EXPECT_FALSE(a->isOn());
  EXPECT_EQ(log, (std::vector<std::string>{"a:off", "b:on"}));
}

TEST_F(ToggleTest, SetAllTogglesOffFiresForTheOneThatWasOn) {
  MakeTabs();
  // Turns off even the last one, which a plain SetIsOn(false) could not do in this group. The
  // second call finds nothing on and adds no event.
  group->SetAllTogglesOff();
  EXPECT_FALSE(group->AnyTogglesOn());
  group->SetAllTogglesOff();
  EXPECT_EQ(log, std::vector<std::string>{"a:off"});
}

TEST_F(ToggleTest, CheckMarkShowsTheValue) {
  Toggle* t = MakeToggle("t", {0, 0});
  GameObject* mark = Place("mark", {10, 10}, {20, 20}, &t->gameObject());
  t->graphic = mark->AddComponent<Image>();
  t->SetIsOn(true);
  EXPECT_TRUE(t->graphic->enabled());
  // The mark must follow a silent change too, since it shows the value and not the event.
  t->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(t->graphic->enabled());
}

TEST_F(ToggleTest, DestroyedMemberLeavesTheGroup) {
  MakeTabs();
  // a was the one that was on. It goes without an "a:off" event, and b can then be turned on with
  // no trace of a in the log.
  engine.Destroy(&a->gameObject());
  Frames(1);
  EXPECT_EQ(group->ActiveToggles().size(), 2u);
  b->SetIsOn(true);
  EXPECT_EQ(log, std::vector<std::string>{"b:on"});
}

}  // namespace
}  // namespace wk
