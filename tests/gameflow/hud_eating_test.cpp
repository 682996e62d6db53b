// The eat button and its bar, and the pick-up and drop buttons, held and pressed with a finger.
#include "gameflow/game_ui.h"
#include "hud_fixture.h"
#include "persistence/controller.h"
#include "platform/ui/image.h"

namespace wk {
namespace {

class HudEatingTest : public test::HudFixture {
 protected:
  void SetUp() override {
    PlaceCreature();
    hud->foodHooks.eatPressed = [this] { ++pressed; };
    hud->foodHooks.eatReleased = [this] { ++released; };
    hud->foodHooks.eatCompleted = [this] { ++meals; };
    hud->foodHooks.pickedUpFood = [this] { ++pickUps; };
    hud->foodHooks.droppedFood = [this] { ++drops; };
    hud->ShowEatButton(true);
  }
  bool Shown(const Ref<Button>& b) const { return b->gameObject().activeSelf(); }
  float Bar() const { return hud->eatProgressBar->fillAmount(); }
  int pressed = 0, released = 0, meals = 0, pickUps = 0, drops = 0;
};

TEST_F(HudEatingTest, HoldingEatForTwoSecondsCompletesTheMealAndResetsTheBar) {
  Press(*hud->eatButton);
  EXPECT_TRUE(hud->isEatButtonPressed);
  EXPECT_TRUE(player->isDrinking) << "the creature plays its eating";
  EXPECT_EQ(pressed, 1);
  Frames(59);  // a second held, counting the frame of the press
  EXPECT_NEAR(Bar(), 0.5f, 1e-4f);
  Frames(59);
  EXPECT_EQ(meals, 0) << "a frame short of two seconds";
  Frames(1);
  EXPECT_EQ(meals, 1);
  EXPECT_FLOAT_EQ(Bar(), 0.0f);
  EXPECT_FALSE(hud->isEatButtonPressed);
  EXPECT_FALSE(player->isDrinking);
  EXPECT_EQ(released, 1) << "the meal ends as a release";
  Seconds(2.0);
  EXPECT_EQ(meals, 1) << "the finger still down does not eat again";
  EXPECT_FLOAT_EQ(Bar(), 0.0f);
}

TEST_F(HudEatingTest, ReleasingAfterOnePointNineSecondsEatsNothingAndResetsTheBar) {
  Press(*hud->eatButton);
  Seconds(1.9);
  EXPECT_GT(Bar(), 0.9f);
  Release(*hud->eatButton);
  EXPECT_EQ(meals, 0);
  EXPECT_FLOAT_EQ(Bar(), 0.0f);
  EXPECT_FALSE(player->isDrinking);
  EXPECT_EQ(released, 1);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(Bar(), 0.0f) << "nothing fills without the finger";
}

TEST_F(HudEatingTest, TheBarStandsStillWhilePaused) {
  Press(*hud->eatButton);
  Seconds(0.5);
  const float before = Bar();
  gc->PauseGame(true);
  Seconds(3.0);
  EXPECT_FLOAT_EQ(Bar(), before);
  EXPECT_EQ(meals, 0);
}

TEST_F(HudEatingTest, HidingTheEatButtonLetsGoAndShowingItAgainStartsTheBarAtZero) {
  Press(*hud->eatButton);
  Seconds(0.6);
  hud->ShowEatButton(false);
  EXPECT_FALSE(hud->isEatButtonPressed);
  hud->ShowEatButton(true);
  EXPECT_FLOAT_EQ(Bar(), 0.0f);
  Seconds(2.5);
  EXPECT_EQ(meals, 0);
}

TEST_F(HudEatingTest, OfflinePickingUpSwapsTheButtonsAndDroppingHidesTheDropButton) {
  hud->ShowPickUpButton(true);
  Tap(*hud->pickUpButton);
  EXPECT_EQ(pickUps, 1);
  EXPECT_FALSE(Shown(hud->eatButton));
  EXPECT_FALSE(Shown(hud->pickUpButton));
  EXPECT_TRUE(Shown(hud->dropButton));
  Tap(*hud->dropButton);
  EXPECT_EQ(drops, 1);
  EXPECT_FALSE(Shown(hud->dropButton));
}

TEST_F(HudEatingTest, OnlineThePickUpAndDropButtonsNeverChange) {
  Controller::gameModeType = GameModeType::kOnline;
  hud->ShowPickUpButton(true);
  hud->ShowDropDownButton(true);
  EXPECT_FALSE(Shown(hud->pickUpButton));
  EXPECT_FALSE(Shown(hud->dropButton));
  Controller::gameModeType = GameModeType::kOffline;
  hud->ShowPickUpButton(true);
  Controller::gameModeType = GameModeType::kOnline;
  hud->ShowPickUpButton(false);
  hud->PickUpPressed();
  EXPECT_TRUE(Shown(hud->pickUpButton)) << "shown before the match went online, and left alone";
  EXPECT_FALSE(Shown(hud->dropButton));
}

TEST_F(HudEatingTest, WithoutTheCreaturesFoodSideTheBarStillFillsAndResets) {
  hud->foodHooks = {};
  Press(*hud->eatButton);
  Seconds(2.0);
  EXPECT_FLOAT_EQ(Bar(), 0.0f);
  EXPECT_FALSE(hud->isEatButtonPressed);
}

}  // namespace
}  // namespace wk
