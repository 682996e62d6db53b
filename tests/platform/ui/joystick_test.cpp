// The on-screen joystick: its vector, and the start / drag / end sequence from a finger and from
// the host's virtual input.
#include <string>
#include <vector>

#include "platform/ui/joystick.h"
#include "ui_fixture.h"

namespace wk {
namespace {

struct Step {
  std::string kind;
  Vector2 v;
};

class JoystickTest : public test::UiTest {
 protected:
  Joystick* stick = nullptr;
  RectTransform* handle = nullptr;
  std::vector<Step> steps;

  // A 200x200 pad centred at (200, 200): radius 100 pixels.
  void SetUp() override {
    UiTest::SetUp();
    stick = Widget<Joystick>("joystick", {100, 100}, {200, 200});
    GameObject* knob = engine.CreateGameObject("handle", &stick->transform());
    handle = &RectTransform::Of(*knob);
    stick->handle = handle;
    stick->onDragStart.Add([this](Vector2 v) { steps.push_back({"start", v}); });
    stick->onDrag.Add([this](Vector2 v) { steps.push_back({"drag", v}); });
    stick->onDragEnd.Add([this](Vector2 v) { steps.push_back({"end", v}); });
  }

  void ExpectSteps(const std::vector<Step>& expected) {
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(steps[i].kind, expected[i].kind) << i;
      EXPECT_NEAR(steps[i].v.x, expected[i].v.x, 1e-5f) << i;
      EXPECT_NEAR(steps[i].v.y, expected[i].v.y, 1e-5f) << i;
    }
  }
};

TEST_F(JoystickTest, FingerDragReportsTheOffsetOverTheRadiusClampedToTheCircle) {
  events.PointerDown(0, {250, 200});
  events.PointerMove(0, {200, 230});
  events.PointerMove(0, {500, 600});  // far outside: (300, 400) clamps to (0.6, 0.8)
  Frames(1);
  EXPECT_TRUE(stick->isDragging());
  EXPECT_NEAR(handle->anchoredPosition().x, 60, 1e-4f) << "the handle sits at the clamped vector";
  EXPECT_NEAR(handle->anchoredPosition().y, 80, 1e-4f);
  events.PointerUp(0, {500, 600});
  Frames(1);
  ExpectSteps({{"start", {0.5f, 0}}, {"drag", {0, 0.3f}}, {"drag", {0.6f, 0.8f}}, {"end", {0, 0}}});
  EXPECT_EQ(stick->value(), Vector2::zero());
  EXPECT_EQ(handle->anchoredPosition(), Vector2::zero());
}

TEST_F(JoystickTest, VirtualInputRaisesTheSameSequenceAndReportsAHeldValueOnEveryFeed) {
  stick->SetVirtualInput({0, 1});
  stick->SetVirtualInput({0, 1});  // still held: heard again
  stick->SetVirtualInput({3, 4});
  stick->SetVirtualInput({0, 0});
  stick->SetVirtualInput({0, 0});  // already let go: nothing
  ExpectSteps({{"start", {0, 1}}, {"drag", {0, 1}}, {"drag", {0.6f, 0.8f}}, {"end", {0, 0}}});
}

TEST_F(JoystickTest, DeadZoneReadsAsCentre) {
  stick->deadZone = 0.2f;
  stick->SetVirtualInput({0.1f, 0.1f});
  EXPECT_FALSE(stick->isDragging());
  events.PointerDown(0, {205, 200});
  Frames(1);
  ExpectSteps({{"start", {0, 0}}});
}

TEST_F(JoystickTest, OneSourceAtATime) {
  events.PointerDown(0, {280, 200});
  Frames(1);
  stick->SetVirtualInput({-1, 0});  // ignored while the finger drags
  events.PointerDown(1, {100, 200});  // a second finger on the pad is ignored too
  events.PointerMove(1, {150, 200});
  events.PointerUp(1, {150, 200});
  events.PointerUp(0, {280, 200});
  Frames(1);
  stick->SetVirtualInput({-1, 0});
  events.PointerDown(0, {280, 200});  // and the finger waits while the keys drive it
  Frames(1);
  ExpectSteps({{"start", {0.8f, 0}}, {"end", {0, 0}}, {"start", {-1, 0}}});
}

TEST_F(JoystickTest, EndDragActsAsIfTheFingerLifted) {
  events.PointerDown(0, {250, 200});
  Frames(1);
  stick->EndDrag();
  events.PointerMove(0, {200, 250});  // the same finger moving on is ignored
  events.PointerUp(0, {200, 250});
  events.PointerDown(0, {200, 150});  // a new touch starts again
  Frames(1);
  ExpectSteps({{"start", {0.5f, 0}}, {"end", {0, 0}}, {"start", {0, -0.5f}}});
}

TEST_F(JoystickTest, EndDragOfVirtualInputWaitsForTheKeysToBeReleased) {
  stick->SetVirtualInput({1, 0});
  stick->EndDrag();
  stick->SetVirtualInput({1, 0});  // still held: no new drag
  stick->SetVirtualInput({0, 0});
  stick->SetVirtualInput({0, 1});
  ExpectSteps({{"start", {1, 0}}, {"end", {0, 0}}, {"start", {0, 1}}});
}

TEST_F(JoystickTest, DisablingEndsTheDrag) {
  stick->SetVirtualInput({1, 0});
  stick->gameObject().SetActive(false);
  stick->SetVirtualInput({0, 1});  // inactive: ignored
  ExpectSteps({{"start", {1, 0}}, {"end", {0, 0}}});
}

TEST_F(JoystickTest, RadiusFollowsTheScreenSize) {
  Screen::SetSize(2400, 1080);
  // The pad's centre and radius scale with the canvas (factor sqrt(1.875 * 1.5)).
  const Rect r = stick->GetComponent<RectTransform>()->ScreenRect();
  const Vector2 c = r.center();
  events.PointerDown(0, {c.x + r.width * 0.25f, c.y});
  Frames(1);
  ExpectSteps({{"start", {0.5f, 0}}});
}

}  // namespace
}  // namespace wk
