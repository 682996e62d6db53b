// Hit testing, click rules and keyboard navigation of the event system.
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/pointer_click_trigger.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace wk {
namespace {

// Queues pointer and key input, runs frames, and checks which buttons reported a click. MakeButton
// makes each button push its name onto the shared clicks list, so the list shows both which
// control acted and in what order, and an empty list means a press was blocked, cancelled or not
// yet handled. Input sent through events waits in a queue until a frame runs, so tests that post
// raw pointer or key events call Frames(1) before checking, while those that use Click check
// straight after it. Later tests follow the same path for drags, hover, touches and keyboard
// selection.
class EventSystemTest : public test::UiTest {
 protected:
  std::vector<std::string> clicks;

  // The listener copies the name but keeps a pointer to the fixture, so a button must not fire
  // after the fixture is gone. With a parent, the position counts from the parent's corner rather
  // than the screen's.
  Button* MakeButton(const std::string& name, Vector2 at, Vector2 size = {100, 100}, GameObject* parent = nullptr) {
    Button* b = Widget<Button>(name, at, size, parent);
    b->onClick.Add([this, name] { clicks.push_back(name); });
    return b;
  }
};

TEST_F(EventSystemTest, NothingIsDeliveredBeforeTheFrameHandlesTheQueue) {
  MakeButton("a", {0, 0});
  events.PointerDown(0, {50, 50});
  events.PointerUp(0, {50, 50});
  EXPECT_TRUE(clicks.empty());
  Frames(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"a"});
}

TEST_F(EventSystemTest, MenusAreClickableWhileTheWorldIsPaused) {
  MakeButton("resume", {0, 0});
  // The click has to arrive in a frame that advances no scaled time, so input handling must not
  // depend on the time scale.
  Time::SetTimeScale(0.0f);
  Click({50, 50});
  EXPECT_EQ(clicks, std::vector<std::string>{"resume"});
}

TEST_F(EventSystemTest, SystemInstalledAfterTheCanvasesStillFindsThem) {
  Engine late;
  GameObject* root = late.CreateGameObject("Canvas");
  root->AddComponent<Canvas>();
  GameObject* go = late.CreateGameObject("b", &root->transform());
  RectTransform::Of(*go).set_sizeDelta({2000, 2000});
  go->AddComponent<Image>();
  int clicked = 0;
  go->AddComponent<Button>()->onClick.Add([&] { ++clicked; });
  // This engine's canvas and button exist before its event system is first asked for, so the
  // system has to find canvases that are already there.
  EventSystem& es = EventSystem::Of(late);
  es.PointerDown(0, {10, 10});
  es.PointerUp(0, {10, 10});
  late.Frame(1.0 / 60);
  EXPECT_EQ(clicked, 1);
}

TEST_F(EventSystemTest, TopmostGraphicWins) {
  // Later siblings are drawn over earlier ones, children over their parent, and a canvas of a
  // higher sort order over one of a lower order even when it was created first.
  MakeButton("back", {0, 0}, {300, 300});
  Button* front = MakeButton("front", {100, 100});
  // The child covers 150 to 170 on both axes, 50 in from front's corner at 100. So (120, 120)
  // reaches front, (155, 155) reaches the child, and (10, 10) lies outside both and reaches back.
  MakeButton("child", {50, 50}, {20, 20}, &front->gameObject());
  Click({120, 120});
  Click({155, 155});
  Click({10, 10});
  EXPECT_EQ(clicks, (std::vector<std::string>{"front", "child", "back"}));

  clicks.clear();
  Canvas* top = engine.CreateGameObject("Top")->AddComponent<Canvas>();
  Canvas* bottom = engine.CreateGameObject("Bottom")->AddComponent<Canvas>();
  top->sortOrder = 5;
  bottom->sortOrder = 1;
  MakeButton("on top", {0, 0}, {400, 400}, &top->gameObject());
  MakeButton("below", {0, 0}, {400, 400}, &bottom->gameObject());
  // The button "back" from the first half also covers this point, so the winner has to beat the
  // fixture's canvas as well as the lower of the two new ones.
  Click({10, 10});
  EXPECT_EQ(clicks, std::vector<std::string>{"on top"});
}

TEST_F(EventSystemTest, PassedOverGraphicsLetThePointerThrough) {
  struct Case {
    const char* what;
    void (*hide)(Button& front);
  } cases[] = {
      {"inactive object", [](Button& b) { b.gameObject().SetActive(false); }},
      {"inactive parent", [](Button& b) { b.transform().parent()->gameObject().SetActive(false); }},
      {"disabled graphic", [](Button& b) { b.GetComponent<Image>()->set_enabled(false); }},
      {"not a raycast target", [](Button& b) { b.GetComponent<Image>()->set_raycastTarget(false); }},
      {"group not blocking", [](Button& b) {
         // The group goes on the holder, not on front, so this row also needs the setting to reach
         // graphics below the group.
         b.transform().parent()->gameObject().AddComponent<CanvasGroup>()->set_blocksRaycasts(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clicks.clear();
    Button* back = MakeButton("back", {0, 0}, {300, 300});
    // The holder comes after back among the siblings, so front would take the click if the case
    // did not hide it.
    GameObject* holder = Place("holder", {0, 0}, {300, 300});
    Button* front = MakeButton("front", {0, 0}, {300, 300}, holder);
    c.hide(*front);
    Click({10, 10});
    EXPECT_EQ(clicks, std::vector<std::string>{"back"});
    engine.Destroy(&back->gameObject());
    engine.Destroy(holder);
    // The frame runs after the destroys so that this round's objects are gone before the next
    // round builds its own at the same place.
    Frames(1);
  }
}

TEST_F(EventSystemTest, NonInteractableControlsStillBlockButDoNothing) {
  MakeButton("back", {0, 0}, {300, 300});
  Button* front = MakeButton("front", {0, 0});
  // Back lies under the same point, so an empty list shows that front still stops the pointer
  // although it does not act on it.
  front->set_interactable(false);
  Click({10, 10});
  EXPECT_TRUE(clicks.empty());
  // Front's own flag is switched back on first, so the disabled state checked below can only come
  // from the group above it.
  front->set_interactable(true);
  GameObject* group = Place("group", {0, 0}, {300, 300});
  front->transform().SetParent(&group->transform(), false);
  group->AddComponent<CanvasGroup>()->set_interactable(false);
  EXPECT_EQ(front->currentState(), SelectionState::kDisabled);
  Click({10, 10});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameButton) {
  MakeButton("a", {0, 0});
  MakeButton("b", {200, 0});
  events.PointerDown(0, {50, 50});
  // Button a spans 0 to 100 and b spans 200 to 300, so the press and the release land on different
  // buttons and neither may click.
  events.PointerUp(0, {250, 50});
  Frames(1);
  EXPECT_TRUE(clicks.empty()) << "down on a, up on b";

  events.PointerDown(0, {250, 50});
  // The move goes far past the drag threshold, but nothing in this test listens for drags, so the
  // press on b survives until the pointer returns.
  events.PointerMove(0, {500, 500});
  events.PointerMove(0, {260, 60});
  events.PointerUp(0, {260, 60});
  Frames(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"b"}) << "leaving and coming back before the up still clicks";

  events.PointerDown(0, {50, 50});
  events.PointerCancel(0);
  Frames(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"b"}) << "a cancelled press never clicks";
}

TEST_F(EventSystemTest, ClickOnAChildLabelReachesTheButton) {
  Button* b = MakeButton("b", {0, 0}, {200, 100});
  GameObject* label = Place("label", {10, 10}, {50, 20}, &b->gameObject());
  label->AddComponent<Text>()->set_text("开始");
  // The point is inside the label, which has no click handler of its own, so the click has to
  // travel up to the button.
  Click({20, 20});
  EXPECT_EQ(clicks, std::vector<std::string>{"b"});
}

TEST_F(EventSystemTest, DragTakenByAParentCancelsTheClick) {
  GameObject* list = Place("list", {0, 0}, {400, 400});
  list->AddComponent<Image>();
  auto* scroller = list->AddComponent<EventTrigger>();
  std::vector<std::string> drags;
  scroller->onBeginDrag.Add([&](const PointerEventData&) { drags.push_back("begin"); });
  scroller->onDrag.Add([&](const PointerEventData&) { drags.push_back("drag"); });
  scroller->onEndDrag.Add([&](const PointerEventData&) { drags.push_back("end"); });
  MakeButton("item", {0, 0}, {100, 100}, list);

  events.PointerDown(0, {50, 50});
  events.PointerMove(0, {55, 50});  // inside the 10-pixel threshold: no drag yet
  events.PointerUp(0, {55, 50});
  Frames(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"item"});
  EXPECT_TRUE(drags.empty());

  events.PointerDown(0, {50, 50});
  // One move of 30 pixels passes the threshold and yields both "begin" and "drag". The release at
  // (50, 80) is still inside the item, so only the drag taken by the list explains the missing
  // click.
  events.PointerMove(0, {50, 80});
  events.PointerUp(0, {50, 80});
  Frames(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"item"}) << "no second click";
  EXPECT_EQ(drags, (std::vector<std::string>{"begin", "drag", "end"}));
}

TEST_F(EventSystemTest, PressHoverAndTriggersFollowThePointer) {
  Button* b = MakeButton("b", {0, 0});
  auto* trigger = Widget<PointerClickTrigger>("minimap", {300, 0}, {100, 100});
  int triggered = 0;
  trigger->onClick.Add([&] { ++triggered; });

  events.PointerMove(EventSystem::kMousePointerId, {50, 50});
  Frames(1);
  EXPECT_EQ(b->currentState(), SelectionState::kHighlighted);
  EXPECT_TRUE(events.IsPointerOverUI(EventSystem::kMousePointerId));
  events.PointerDown(EventSystem::kMousePointerId, {50, 50});
  Frames(1);
  EXPECT_EQ(b->currentState(), SelectionState::kPressed);
  EXPECT_TRUE(events.IsPointerPressedOnUI(EventSystem::kMousePointerId));
  events.PointerUp(EventSystem::kMousePointerId, {50, 50});
  // The release and the move away are handled in the same frame. Hover is gone by the check, and
  // what remains is the selection that the press left behind.
  events.PointerMove(EventSystem::kMousePointerId, {700, 500});
  Frames(1);
  EXPECT_EQ(b->currentState(), SelectionState::kSelected) << "a pressed control stays selected";
  EXPECT_FALSE(events.IsPointerOverUI(EventSystem::kMousePointerId));
  EXPECT_EQ(events.Raycast({700, 500}), nullptr);

  // The point hits the minimap trigger, which receives clicks but is not a selectable control, so
  // the trigger fires and b loses the selection.
  Click({350, 50});
  EXPECT_EQ(triggered, 1);
  EXPECT_EQ(events.selected(), nullptr) << "pressing where there is no control clears the selection";
}

TEST_F(EventSystemTest, TouchesAreIndependentAndForgottenWhenLifted) {
  MakeButton("attack", {0, 0});
  MakeButton("jump", {200, 0});
  events.PointerDown(0, {50, 50});
  events.PointerDown(1, {250, 50});
  // The second finger lifts first, so "jump" is reported before "attack": clicks follow the order
  // of releases, not of presses.
  events.PointerUp(1, {250, 50});
  events.PointerUp(0, {50, 50});
  Frames(1);
  EXPECT_EQ(clicks, (std::vector<std::string>{"jump", "attack"}));
  // Both fingers were last seen over a button, so false here means that a lifted touch is dropped
  // rather than kept at its last position.
  EXPECT_FALSE(events.IsPointerOverUI(0));
  EXPECT_FALSE(events.IsPointerOverUI(1));
}

TEST_F(EventSystemTest, HoverIsReevaluatedWhenAControlAppearsUnderAStillMouse) {
  Button* b = MakeButton("b", {0, 0});
  b->gameObject().SetActive(false);
  events.PointerMove(EventSystem::kMousePointerId, {50, 50});
  Frames(1);
  b->gameObject().SetActive(true);
  // No pointer event is queued for this frame, so the highlight has to come from testing the
  // mouse's last known position again.
  Frames(1);
  EXPECT_EQ(b->currentState(), SelectionState::kHighlighted);
}

TEST_F(EventSystemTest, ArrowsMoveTheSelectionToTheNearestControlAndEnterSubmits) {
  Button* left = MakeButton("left", {0, 300});
  MakeButton("middle", {200, 300});
  MakeButton("far right", {600, 300});
  MakeButton("below", {200, 0});
  events.firstSelected = left;
  events.KeyDown(Key::kRight);  // nothing selected yet: the first selected
  events.KeyDown(Key::kRight);
  events.KeyDown(Key::kDown);
  // All five keys are handled in one frame, in order: the selection goes left, middle, below, and
  // Enter acts on the selection at that moment. The last key then moves it away without a click.
  events.KeyDown(Key::kEnter);
  events.KeyDown(Key::kLeft);  // from "below" the only control to the left is "left", up and left
  Frames(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"below"});
  ASSERT_NE(events.selected(), nullptr);
  EXPECT_EQ(events.selected()->name(), "left");
}

TEST_F(EventSystemTest, ExplicitNeighbourWinsOverTheNearestOne) {
  Button* a = MakeButton("a", {0, 0});
  MakeButton("near", {200, 0});
  Button* far = MakeButton("far", {900, 0});
  // Near is 200 pixels away and far is 900, so the distance rule alone would pick near.
  a->selectOnRight = far;
  a->Select();
  events.KeyDown(Key::kRight);
  events.KeyDown(Key::kEnter);
  Frames(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"far"});
}

TEST_F(EventSystemTest, DestroyedSelectionIsForgotten) {
  Button* a = MakeButton("a", {0, 0});
  a->Select();
  engine.Destroy(&a->gameObject());
  Frames(1);
  EXPECT_EQ(events.selected(), nullptr);
  // Nothing is selected and no first selection is set in this test, so Enter has no target.
  events.KeyDown(Key::kEnter);
  Frames(1);
  EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace wk
