// The eat button and its bar, and the pick-up and drop buttons, held and pressed with a finger
// while the creature stands on a piece of food.
#include "gameflow/game_ui.h"
#include "hud_fixture.h"
#include "persistence/controller.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/image.h"
#include "world/food.h"

namespace wk {
namespace {

// Puts food on the creature and follows one finger through the eat, pick-up and drop buttons.
// SetUp settles the creature, empties part of the hunger bar and waits until the food is offered,
// so a test starts with the eat button on screen. The tests then run counted frames between press
// and release and compare the bar, the hunger and the food's active flag. A meal counts as eaten
// once the food object is switched off.
class HudEatingTest : public test::HudFixture {
 protected:
  void SetUp() override {
    PlaceCreature();
    // Hunger goes down first, so a refill to above 0.99 can be told from a bar that was nearly
    // full anyway.
    hud->hungerSlider->DecrementSliderValue(0.4f);
    food = FoodUnderTheCreature();
    ASSERT_EQ(player->eatingObject.get(), food) << "offered";
    ASSERT_TRUE(hud->IsEatButtonShown());
  }
  // A loose food item where the creature stands, tagged for offering.
  GameObject* FoodUnderTheCreature() {
    GameObject* go = engine.CreateGameObject("Meat");
    go->set_tag("Mushroom");
    // The lift of 0.3 is half the height of the 0.6 box set below.
    go->transform().SetPosition(player->transform().position() + Vector3{0.0f, 0.3f, 0.0f});
    auto* box = go->AddComponent<BoxCollider>();
    box->set_size({0.6f, 0.6f, 0.6f});
    // A trigger reports the overlap without pushing the creature away, and the kinematic body
    // keeps gravity from moving the food.
    box->set_isTrigger(true);
    go->AddComponent<Rigidbody>()->set_isKinematic(true);
    go->AddComponent<Food>();
    Frames(3);
    return go;
  }
  float Bar() const { return hud->eatProgressBar->fillAmount(); }
  float Hunger() const { return hud->hungerSlider->CurrentValue(); }
  GameObject* food = nullptr;
};

TEST_F(HudEatingTest, HoldingEatForTwoSecondsEatsAndResetsTheBar) {
  const float hungry = Hunger();
  Press(*hud->eatButton);
  EXPECT_TRUE(hud->isEatButtonPressed);
  EXPECT_TRUE(player->isDrinking) << "the creature plays its eating";
  // Press has already run one frame, so 1 + 59 makes 60 frames, half of the two seconds.
  Frames(59);  // a second held, counting the frame of the press
  EXPECT_NEAR(Bar(), 0.5f, 1e-4f);
  Frames(59);
  EXPECT_TRUE(food->activeSelf()) << "a frame short of two seconds";
  // Hunger falls from 0.8 to nothing in 400 seconds, about 0.004 in two, well inside the
  // tolerance.
  EXPECT_NEAR(Hunger(), hungry, 0.01f) << "only the slow drain";
  Frames(1);
  EXPECT_FALSE(food->activeSelf()) << "eaten";
  EXPECT_GT(Hunger(), 0.99f) << "hunger refilled";
  EXPECT_FLOAT_EQ(Bar(), 0.0f);
  EXPECT_FALSE(hud->isEatButtonPressed);
  EXPECT_FALSE(hud->IsEatButtonShown()) << "nothing left to eat";
  EXPECT_FALSE(player->isDrinking);
  // The finger is still down after the meal, so its late release must leave the bar at zero.
  Release(*hud->eatButton);
  EXPECT_FLOAT_EQ(Bar(), 0.0f);
}

TEST_F(HudEatingTest, ReleasingAfterOnePointNineSecondsEatsNothingAndResetsTheBar) {
  const float hungry = Hunger();
  Press(*hud->eatButton);
  // With the frame of the press this is about 1.92 seconds, a bar of roughly 0.96: nearly full,
  // but not eaten.
  Seconds(1.9);
  EXPECT_GT(Bar(), 0.9f);
  Release(*hud->eatButton);
  EXPECT_FLOAT_EQ(Bar(), 0.0f);
  EXPECT_TRUE(food->activeSelf());
  EXPECT_EQ(player->eatingObject.get(), food) << "still offered";
  EXPECT_NEAR(Hunger(), hungry, 0.01f) << "only the slow drain";
  EXPECT_FALSE(player->isDrinking);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(Bar(), 0.0f) << "nothing fills without the finger";
}

TEST_F(HudEatingTest, TheBarStandsStillWhilePaused) {
  Press(*hud->eatButton);
  Seconds(0.5);
  const float before = Bar();
  gc->PauseGame(true);
  // Three seconds is more than the meal still needs, so a bar that ignored the pause would finish
  // it.
  Seconds(3.0);
  EXPECT_FLOAT_EQ(Bar(), before);
  EXPECT_TRUE(food->activeSelf());
}

TEST_F(HudEatingTest, HidingTheEatButtonLetsGoAndShowingItAgainStartsTheBarAtZero) {
  Press(*hud->eatButton);
  Seconds(0.6);
  // The finger never lifts here; hiding the button has to end the press by itself.
  hud->ShowEatButton(false);
  EXPECT_FALSE(hud->isEatButtonPressed);
  hud->ShowEatButton(true);
  EXPECT_FLOAT_EQ(Bar(), 0.0f);
  Seconds(2.5);
  EXPECT_TRUE(food->activeSelf()) << "the finger that was let go eats nothing";
}

TEST_F(HudEatingTest, OfflinePickingUpSwapsTheButtonsAndDroppingHidesTheDropButton) {
  ASSERT_TRUE(hud->IsPickUpButtonShown());
  Tap(*hud->pickUpButton);
  EXPECT_TRUE(player->isPickingUpFood);
  EXPECT_FALSE(hud->IsEatButtonShown());
  EXPECT_FALSE(hud->IsPickUpButtonShown());
  EXPECT_TRUE(hud->IsDropButtonShown());
  Tap(*hud->dropButton);
  EXPECT_FALSE(player->isPickingUpFood);
  EXPECT_FALSE(hud->IsDropButtonShown());
}

TEST_F(HudEatingTest, OnlineThePickUpAndDropButtonsNeverChange) {
  ChooseMode(RunModeKind::kOnline);
  // Both calls ask for the opposite of what is on screen, so a call that took effect online would
  // show at once.
  hud->ShowPickUpButton(false);
  hud->ShowDropDownButton(true);
  EXPECT_TRUE(hud->IsPickUpButtonShown()) << "shown before the match went online, and left alone";
  EXPECT_FALSE(hud->IsDropButtonShown());
  hud->PickUpPressed();
  EXPECT_TRUE(hud->IsPickUpButtonShown());
  EXPECT_FALSE(hud->IsDropButtonShown());
}

}  // namespace
}  // namespace wk
