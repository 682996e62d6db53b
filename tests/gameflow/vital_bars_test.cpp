// The four bars on the HUD over a run: hunger drain, stamina, warnings and the end of the run.
#include "persistence/controller.h"
#include "support/gameplay_fixture.h"
#include "widgets/hx_slider.h"

namespace wk {
namespace {

// Lets the HUD's bars run for measured stretches of game time and reads their fill, the warning on
// screen and the flag that ends the run. SetUp puts the menu away, shows the HUD and lifts the
// pause, since hunger stands still without the last two. Time limits are tested from both sides, a
// little before and a little after.
class VitalBarsTest : public test::GamePlayFixture {
 protected:
  void SetUp() override {
    // The first name appears in the hunger warning, which is compared word for word.
    Controller::SetIds("雷克斯", "", "", "", "", "", "");
    menu->SetActive(false);
    hud->gameObject().SetActive(true);
    gc->PauseGame(false);
  }
};

TEST_F(VitalBarsTest, WaterAndHungerStartAtEightyPercent) {
  EXPECT_FLOAT_EQ(hud->thirstSlider->fill(), 0.8f);
  // Hunger loses about 0.00003 a frame, so the tolerance leaves room for the frames already run.
  EXPECT_NEAR(hud->hungerSlider->fill(), 0.8f, 1e-4);
  EXPECT_FALSE(hud->eatButton->gameObject().activeSelf());
  EXPECT_FALSE(hud->drinkButton->gameObject().activeSelf());
}

TEST_F(VitalBarsTest, HungerWarnsAfter250SecondsAndEndsTheRunAt400) {
  // 0.8 in 400 seconds is 0.002 a second, so at 250 seconds 0.5 is gone and 0.3 is left.
  Seconds(249.8);
  EXPECT_FALSE(MessageShown());
  Seconds(0.4);
  EXPECT_EQ(VisibleMessage(), "你的 雷克斯 越来越饿了！");
  // This reaches 398 seconds, and the three after it pass 400.
  Seconds(147.8);
  EXPECT_FALSE(gc->isSliderEmptyCalled);
  Seconds(3);
  EXPECT_TRUE(gc->isSliderEmptyCalled);
  Seconds(3.1);
  EXPECT_TRUE(gameOverPage->activeInHierarchy());
}

TEST_F(VitalBarsTest, NothingDrainsWhilePausedOrBehindTheMenu) {
  const float before = hud->hungerSlider->CurrentValue();
  gc->PauseGame(true);
  // Thirty seconds would cost 0.06, so an exact match proves that nothing drained.
  Seconds(30);
  EXPECT_EQ(hud->hungerSlider->CurrentValue(), before);
  gc->PauseGame(false);
  hud->gameObject().SetActive(false);
  Seconds(30);
  EXPECT_EQ(hud->hungerSlider->CurrentValue(), before);
}

TEST_F(VitalBarsTest, StaminaDrainsWhileDoubleRunningAndRecoversInTwentySeconds) {
  hud->staminaSlider->set_fillAmount(0.05f);
  int steps = 0;
  // The call itself drains the bar and returns false once it is empty.
  while (ui->DepleteStaminaBar()) {
    Frames(1);
    ++steps;
  }
  EXPECT_EQ(hud->staminaSlider->fillAmount(), 0.0f);
  EXPECT_NEAR(steps, 60, 2) << "drains 0.1 per second while recovering 0.05: one second from 0.05";
  EXPECT_FALSE(ui->DepleteStaminaBar()) << "empty: no more double speed";
  // Recovery at 0.05 a second takes 20 seconds from empty, so 19.9 must fall short and 20.1 must
  // be full.
  Seconds(19.9);
  EXPECT_LT(hud->staminaSlider->fillAmount(), 1.0f);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(hud->staminaSlider->fillAmount(), 1.0f);
}

TEST_F(VitalBarsTest, HealthWarningSaysHuntNowAndAnEmptyBarEndsTheRun) {
  ui->InitializeHealth(700);
  EXPECT_FALSE(ui->ReduceHealth(600));
  Frames(2);
  EXPECT_EQ(VisibleMessage(), "能量不足，\n立即狩猎！");
  // 700 - 600 leaves 100, so a loss of 200 goes past empty; true reports that.
  EXPECT_TRUE(ui->ReduceHealth(200));
  EXPECT_TRUE(gc->isSliderEmptyCalled);
}

TEST_F(VitalBarsTest, DepleteHungerHalvesIt) {
  ui->RefillHunger();
  ui->DepleteHunger();
  EXPECT_NEAR(hud->hungerSlider->CurrentValue(), 0.5f, 1e-6);
}

}  // namespace
}  // namespace wk
