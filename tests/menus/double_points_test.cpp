// The double-points offer of the main page: the question, the reward through a rewarded video, and
// the countdown of an active multiplier on the wall clock while the world is paused.
#include <chrono>

#include "menu_fixture.h"
#include "menus/get_points_ui.h"
#include "persistence/controller.h"
#include "persistence/points_multiplier_controller.h"
#include "platform/time/time_state.h"
#include "platform/ui/button.h"

namespace wk {
namespace {

using std::chrono::seconds;

// Drives the double-points offer from the button on the player card through the question to the
// reward, and then the countdown of an active multiplier. The constructor sets the duration to 10
// minutes, which both the question's text and the 10:00 at the countdown's start depend on. Two
// clocks matter: Wait moves the wall clock and then runs a frame, while Seconds moves only the
// frame clock. The derived fixture turns off the immediate grant, so its tests report the end of
// the video themselves through AdManager's single listener slot.
class DoublePointsTest : public test::MenuTest {
 protected:
  DoublePointsTest() { PointsMultiplierController::SetReskinDetails(10); }
  MainPageUI& page() { return *menuUI->mainPageUI; }
  void Press2X() { TapPath("MenuPanel/Pages/page_main/PlayerCard/DoublePointsButton"); }
  void Wait(seconds s) {
    // The clock moves before the frame, so the page's update already sees the new time when it
    // rewrites the text.
    AdvanceClock(s);
    Frames(1);
  }
};

TEST_F(DoublePointsTest, OnTheDesktopTheRewardIsGrantedAsSoonAsTheVideoStarts) {
  Press2X();
  EXPECT_EQ(QuestionText(), "Do you want to watch an ad and DOUBLE your points for the next 10 minutes?");
  // -1 is the answer while no multiplier is active, so the later 2 can only come from the yes
  // button.
  EXPECT_EQ(PointsMultiplierController::GetMultiplier(), -1) << "nothing before the answer";
  Tap(*question().yesButton);
  EXPECT_FALSE(question().IsPopupActive());
  EXPECT_EQ(PopupText(), "你已启用2倍冒险点");
  EXPECT_EQ(PointsMultiplierController::GetMultiplier(), 2);
  EXPECT_FALSE(AdManager::HasCompletionListener()) << "the reward handler unregistered itself";
  Tap(*popup().button);
  EXPECT_FALSE(popup().IsShown());
}

TEST_F(DoublePointsTest, AnsweringNoChangesNothing) {
  Press2X();
  Tap(*question().noButton);
  EXPECT_FALSE(question().IsPopupActive());
  EXPECT_FALSE(popup().IsShown());
  EXPECT_EQ(PointsMultiplierController::GetMultiplier(), -1);
}

TEST_F(DoublePointsTest, TheCountdownRunsOnTheWallClockAsMinutesAndSecondsAndClosesAtZero) {
  PointsMultiplierController::SetMultiplier(2);
  // If the countdown ran on frame time, it would already show 09:59 when it opens below.
  Seconds(1.0);  // the frame clock moves; the wall clock the multiplier reads does not
  ASSERT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the world is paused behind the menu";
  Press2X();
  EXPECT_EQ(PopupText(), "你得到了2倍的冒险点\n\n10:00");
  Wait(seconds(3));
  EXPECT_EQ(PopupText(), "你得到了2倍的冒险点\n\n09:57");
  // 3 s and 590 s make 593 of the 600 seconds, which leaves 7.
  Wait(seconds(9 * 60 + 50));
  EXPECT_EQ(PopupText(), "你得到了2倍的冒险点\n\n00:07");
  Wait(seconds(6));
  EXPECT_EQ(PopupText(), "你得到了2倍的冒险点\n\n00:01");
  // The last second brings the remainder to 0, and the popup closes instead of showing 00:00.
  Wait(seconds(1));
  EXPECT_FALSE(popup().IsShown()) << "closed at 0";
  EXPECT_FALSE(page().shouldUpdateTime);
}

TEST_F(DoublePointsTest, TheCountdownsButtonClosesItAndStopsIt) {
  PointsMultiplierController::SetMultiplier(2);
  Press2X();
  Tap(*popup().button);
  EXPECT_FALSE(popup().IsShown());
  EXPECT_FALSE(page().shouldUpdateTime);
  // The countdown writes into this same popup, so one still running would replace this message
  // within the 5 seconds waited.
  menuUI->ShowPopup("别的消息", nullptr, false);
  Wait(seconds(5));
  EXPECT_EQ(PopupText(), "别的消息") << "a stopped countdown writes nothing";
}

TEST(CountdownTextTest, TwoDigitMinutesAndSeconds) {
  struct Case {
    long long seconds;
    // 61 splits into 1 minute and 1 second, both padded to two digits. A negative remainder, as
    // when a frame comes after the end, is held at 00:00.
    const char* clock;
  } cases[] = {{600, "10:00"}, {599, "09:59"}, {61, "01:01"}, {59, "00:59"}, {0, "00:00"}, {-4, "00:00"}};
  for (const Case& c : cases) {
    EXPECT_EQ(MainPageUI::CountdownText(c.seconds), std::string("你得到了2倍的冒险点\n\n") + c.clock) << c.seconds;
  }
}

// On a phone the reward waits for the ad network to report the video watched to the end; an offer
// accepted before that replaces the earlier one's listener.
class RewardedVideoOffersTest : public DoublePointsTest {
 protected:
  RewardedVideoOffersTest() {
    // Both offers must wait: if either still paid at the start of its video, the test could not
    // tell whose listener ran at the end.
    page().grantRewardWhenVideoStarts = false;
    menuUI->getPointsUI->grantRewardWhenVideoStarts = false;
  }
  void AcceptDoublePoints() {
    // The two offers sit on different tabs, so each helper opens its own tab first and they can be
    // called in either order.
    ShowTab(kMainTab);
    Press2X();
    Tap(*question().yesButton);
  }
  void AcceptFreePoints() {
    ShowTab(kPointsTab);
    TapPath("MenuPanel/Pages/page_points/PointsCard/WatchVideoButton");
  }
};

TEST_F(RewardedVideoOffersTest, TwoOffersInARowLeaveOnlyTheSecondListener) {
  AcceptFreePoints();
  AcceptDoublePoints();
  EXPECT_FALSE(popup().IsShown()) << "nothing is granted before the video ends";
  ASSERT_TRUE(AdManager::HasCompletionListener());
  AdManager::OnRewardedVideoCompleted();
  EXPECT_EQ(PointsMultiplierController::GetMultiplier(), 2);
  EXPECT_EQ(Controller::GetCurrency(), 0) << "the free-points listener was replaced";
  EXPECT_EQ(PopupText(), "你已启用2倍冒险点");
  EXPECT_FALSE(AdManager::HasCompletionListener());
}

TEST_F(RewardedVideoOffersTest, TheFreePointsVideoPaysItsRewardOnce) {
  AcceptDoublePoints();
  AcceptFreePoints();
  AdManager::OnRewardedVideoCompleted();
  EXPECT_EQ(Controller::GetCurrency(), 800);
  EXPECT_EQ(PointsMultiplierController::GetMultiplier(), -1) << "the double-points listener was replaced";
  EXPECT_EQ(PopupText(), "视频已完成。\n您已获得 800.");
  EXPECT_EQ(menuUI->getPointsUI->totalAdventurePointsText->text(), "800");
  Tap(*popup().button);
  // A second report finds no listener left, so the points stay at 800 and the popup closed above
  // stays closed.
  AdManager::OnRewardedVideoCompleted();
  EXPECT_EQ(Controller::GetCurrency(), 800);
  EXPECT_FALSE(popup().IsShown());
}

TEST_F(RewardedVideoOffersTest, TheFreePointsPageShowsThePointsAndTheOffer) {
  Controller::UpdateCurrency(4321);
  ShowTab(kPointsTab);
  EXPECT_EQ(menuUI->getPointsUI->totalAdventurePointsText->text(), "4,321");
  EXPECT_EQ(menuUI->getPointsUI->offerText->text(), "Get 800 Free Points");
}

}  // namespace
}  // namespace wk
