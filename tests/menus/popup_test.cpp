// The menu's message boxes: the shared OK callback, the yes/no forms, and what they do to the
// screen behind them (unusable while open, the selection given back on close).
#include "menu_fixture.h"
#include "platform/ui/button.h"
#include "widgets/modal_group.h"

namespace wk {
namespace {

// Opens message boxes over the menu and checks which callback runs, which buttons show and where
// the selection goes. The OK form keeps its callback in one static slot shared by the boxes, while
// the yes/no forms take an action for each button and hide themselves after it. An open box locks
// the menu behind it, and the lock must last until the last box has closed.
class PopupTest : public test::MenuTest {
 protected:
  Button* Offline() { return Control<Button>(std::string(kPlayArea) + "MainItems/OfflineButton"); }
};

TEST_F(PopupTest, OkRunsTheSharedCallbackAndHidingIsTheCallbacksBusiness) {
  int ran = 0;
  menuUI->ShowPopup(
      "第一条", [&] { ++ran; }, true);
  EXPECT_EQ(PopupText(), "第一条");
  EXPECT_TRUE(popup().button->gameObject().activeInHierarchy());
  EXPECT_FALSE(popup().yesButton->gameObject().activeInHierarchy());
  Tap(*popup().button);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(popup().IsShown()) << "this callback does not hide it";

  // This call puts its own hiding callback into the shared slot, so the counter from the first box
  // must stay at 1.
  menuUI->ShowClosablePopup("第二条");
  Tap(*popup().button);
  EXPECT_FALSE(popup().IsShown());
  EXPECT_EQ(ran, 1) << "the slot holds only the latest callback";

  menuUI->ShowPopup("没有按钮", nullptr, false);
  EXPECT_FALSE(popup().button->gameObject().activeInHierarchy());
}

TEST_F(PopupTest, YesNoFormsRunTheirActionAndHide) {
  struct Case {
    bool yes;
    const char* expected;
  } cases[] = {{true, "yes"}, {false, "no"}};
  for (const Case& c : cases) {
    // The actions capture this string by reference, so each tap has to happen within the same pass
    // of the loop.
    std::string said;
    popup().Init(
        "要吗？", [&] { said = "yes"; }, [&] { said = "no"; });
    EXPECT_FALSE(popup().button->gameObject().activeInHierarchy()) << "no OK in the yes/no form";
    Tap(c.yes ? *popup().yesButton : *popup().noButton);
    EXPECT_EQ(said, c.expected);
    EXPECT_FALSE(popup().IsShown());

    // Without clearing, the second form could pass on the answer left by the first.
    said.clear();
    question().Init(
        "真的吗？", [&] { said = "yes"; }, [&] { said = "no"; });
    EXPECT_TRUE(question().IsPopupActive());
    Tap(c.yes ? *question().yesButton : *question().noButton);
    EXPECT_EQ(said, c.expected);
    EXPECT_FALSE(question().IsPopupActive());
  }
}

TEST_F(PopupTest, TheMenuBehindIsUnusableWhileOpenAndGetsTheSelectionBack) {
  ASSERT_EQ(SelectedName(), "OfflineButton") << "the menu opens with the offline button selected";
  menuUI->ShowClosablePopup("提示");
  EXPECT_EQ(SelectedName(), "OkButton");
  EXPECT_FALSE(Offline()->IsInteractable());
  for (wk::Key k : {wk::Key::kLeft, wk::Key::kRight, wk::Key::kUp, wk::Key::kDown}) {
    Key(k);
    EXPECT_EQ(SelectedName(), "OkButton") << "the arrows stay in the popup";
  }
  // If the locked button still reacted, the main items would give way to the offline items.
  Tap(*Offline());
  EXPECT_TRUE(Shown(std::string(kPlayArea) + "MainItems")) << "a press behind the popup does nothing";
  Key(wk::Key::kDown);
  EXPECT_EQ(SelectedName(), "OkButton") << "the press cleared the selection; the arrows find the popup again";

  Key(wk::Key::kEnter);
  EXPECT_FALSE(popup().IsShown());
  EXPECT_TRUE(Offline()->IsInteractable());
  EXPECT_EQ(SelectedName(), "OfflineButton");
}

TEST_F(PopupTest, APopupOpenedFromAQuestionKeepsTheMenuLockedUntilItCloses) {
  // The yes action opens another box while the question is still closing. The question's closing
  // must not unlock the menu under the new box. The no side has no action.
  question().Init(
      "继续？", [this] { menuUI->ShowClosablePopup("好的"); }, nullptr);
  Tap(*question().yesButton);
  EXPECT_FALSE(question().IsPopupActive());
  EXPECT_EQ(PopupText(), "好的");
  EXPECT_FALSE(Offline()->IsInteractable()) << "still behind the second popup";
  Tap(*popup().button);
  EXPECT_TRUE(Offline()->IsInteractable());
  // With nothing selected, the arrow key has to find its own starting point, which shows which
  // controls the navigation still counts.
  events().SetSelected(nullptr);
  Key(wk::Key::kDown);
  EXPECT_EQ(SelectedName(), "OfflineButton") << "the arrows start from the menu again, not from a closed popup";
}

TEST_F(PopupTest, TheSharedCallbackDoesNotOutliveTheSceneThatSetIt) {
  menuUI->ShowClosablePopup("旧场景");
  // The slot must be filled first, or finding it empty after the reload would prove nothing.
  ASSERT_TRUE(Popup::OkButtonCallback);
  gc->RestartPressed();
  Frames(2);
  EXPECT_FALSE(Popup::OkButtonCallback) << "its callback pointed into the destroyed menu";
  EXPECT_FALSE(popup().IsShown());
}

}  // namespace
}  // namespace wk
