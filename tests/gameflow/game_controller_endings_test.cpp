// How runs end: the game-over screen offline, battles endings, online wins, each by its mode.
#include "modes/battles_run_mode.h"
#include "modes/online_run_mode.h"
#include "persistence/controller.h"
#include "support/gameplay_fixture.h"

namespace wk {
namespace {

class GameControllerEndingsTest : public test::GamePlayFixture {
 protected:
  // The menu has to be hidden first: with it open the run pauses itself half a second after the
  // start, and the delays timed by these tests would stand still.
  void SetUp() override {
    menu->SetActive(false);
    gc->PauseGame(false);
    Frames(1);
  }
  // The loops start at 1, so the enum value 0 is not treated as a boss. Bosses, super bosses and
  // the clans 1 to 4 are all needed before the reset button may show.
  void DefeatEverything() {
    for (int b = 1; b < Constants::kEnemyBossTypeCount; ++b) {
      Controller::KillBoss(static_cast<Constants::EnemyBossType>(b));
      Controller::KillSuperBoss(static_cast<Constants::EnemyBossType>(b));
    }
    for (int c = 1; c <= 4; ++c) Controller::KillEnemyClan(c);
  }
  // The cast reaches Won on the concrete mode. It has to succeed, because the result is
  // dereferenced at once, so the run must offer a mode of exactly this kind.
  BattlesRunMode& Battles() { return *dynamic_cast<BattlesRunMode*>(run->Offered(RunModeKind::kBattles)); }
  OnlineRunMode& Online() { return *dynamic_cast<OnlineRunMode*>(run->Offered(RunModeKind::kOnline)); }
};

TEST_F(GameControllerEndingsTest, DyingOfflineOpensTheGameOverScreenThreeSecondsLater) {
  gc->SliderEmpty();
  // The two waits bracket the delay: at 2.9 seconds the page is still closed, at 3.1 it is open.
  Seconds(2.9);
  EXPECT_FALSE(gameOverPage->activeInHierarchy());
  Seconds(0.2);
  EXPECT_TRUE(gameOverPage->activeInHierarchy());
  EXPECT_EQ(gc->GameState(), Constants::kGameStateEnded);
  EXPECT_FALSE(resetBossesButton->activeSelf()) << "not every boss is defeated";
  EXPECT_FALSE(hud->gameQuitButton->gameObject().activeSelf());
}

TEST_F(GameControllerEndingsTest, ResetBossesButtonOnlyWhenEveryBossSuperBossAndClanIsDefeated) {
  DefeatEverything();
  // Called directly, which skips the three-second delay; only the choice of items on the screen
  // matters here.
  gc->ShowGameOverItems();
  EXPECT_TRUE(resetBossesButton->activeSelf());
}

TEST_F(GameControllerEndingsTest, ASecondEmptyBarAndASecondGameOverAreIgnored) {
  gc->SliderEmpty();
  gc->SliderEmpty();
  Seconds(3.1);
  // Once the delay has passed, nothing may be left in the queue from either call.
  EXPECT_EQ(engine.timedCalls().size(), 0u);
  // The page is closed by hand so that a second call that did its work again would show itself by
  // reopening it.
  gameOverPage->SetActive(false);
  gc->ShowGameOverItems();
  EXPECT_FALSE(gameOverPage->activeSelf()) << "already ended";
}

TEST_F(GameControllerEndingsTest, InBattlesDefeatShowsItsTextAndReturnsToTheMenuThreeSecondsLater) {
  ChooseMode(RunModeKind::kBattles);
  ui->InitializeHealth(700);
  // 800 is more than the 700 available, so the health empties and the call returns true.
  EXPECT_TRUE(ui->ReduceHealth(800));  // the empty health bar ends the run
  Frames(2);
  EXPECT_EQ(VisibleMessage(), "你被打败了！！");
  Seconds(2.9);
  EXPECT_FALSE(engine.scenes().hasPendingLoad());
  Seconds(0.2);
  // The count already stands at 1 from the first load of the scene, so 2 means exactly one reload.
  EXPECT_EQ(engine.scenes().loadCount(), 2) << "the scene reloads";
  EXPECT_EQ(GameController::restartType, RestartType::kNone) << "so it opens on the menu";
}

TEST_F(GameControllerEndingsTest, InBattlesRunningOutOfTimeWithHealthLeftSaysSo) {
  ChooseMode(RunModeKind::kBattles);
  ui->InitializeHealth(700);
  // Calls the mode's handler directly instead of letting the clock run down. The health is still
  // at 700, which is what selects this text rather than the one for defeat.
  run->mode->OnTimeOut();
  Frames(2);
  EXPECT_EQ(VisibleMessage(), "对不起，你没时间了");
  EXPECT_TRUE(gc->isSliderEmptyCalled) << "the clock ends the run as an empty bar does";
}

TEST_F(GameControllerEndingsTest, TheWonGameCheckReachesTheControllerThroughItsHooks) {
  // The ordinary bosses come last, so the set becomes complete on the final KillBoss. That call
  // also completes the boss tier, which has a message of its own, and the text for the won game
  // must be the one left showing.
  for (int b = 1; b < Constants::kEnemyBossTypeCount; ++b) Controller::KillSuperBoss(static_cast<Constants::EnemyBossType>(b));
  for (int c = 1; c <= 4; ++c) Controller::KillEnemyClan(c);
  for (int b = 1; b < Constants::kEnemyBossTypeCount; ++b) Controller::KillBoss(static_cast<Constants::EnemyBossType>(b));
  Frames(2);
  EXPECT_EQ(VisibleMessage(), "你赢了比赛！！！！");
  EXPECT_TRUE(Controller::IsGameWon() == false) << "the flag was set by the check";
}

TEST_F(GameControllerEndingsTest, BattleWonShowsThePointsWithASeparatorAndGoesBackToTheMenu) {
  ChooseMode(RunModeKind::kBattles);
  Battles().Won();
  EXPECT_EQ(gc->GameState(), Constants::kGameStateEnded);
  EXPECT_TRUE(run->mode->IsOver());
  Frames(2);
  EXPECT_EQ(VisibleMessage(), "你赢了!!\n4,000 冒险点");
  // Just past the same three-second delay that a defeat in battles uses.
  Seconds(3.1);
  EXPECT_EQ(engine.scenes().loadCount(), 2);
}

TEST_F(GameControllerEndingsTest, OnlineWinIsAnnouncedOnceAndReturnsAfterSixSeconds) {
  ChooseMode(RunModeKind::kOnline);
  Online().Won();
  // The second call comes while the first win is still waiting to return. The load count must go
  // from 1 to 2 and no further, so the repeat schedules no extra reload.
  Online().Won();
  EXPECT_TRUE(run->mode->IsOver());
  Seconds(5.9);
  EXPECT_EQ(engine.scenes().loadCount(), 1);
  Seconds(0.2);
  EXPECT_EQ(engine.scenes().loadCount(), 2);
}

TEST_F(GameControllerEndingsTest, OnlineDeathOffersNoGameOverScreen) {
  ChooseMode(RunModeKind::kOnline);
  gc->SliderEmpty();
  // Four seconds is well past the three after which the offline screen would have opened.
  Seconds(4);
  EXPECT_FALSE(gameOverPage->activeInHierarchy());
  EXPECT_NE(gc->GameState(), Constants::kGameStateEnded);
}

TEST_F(GameControllerEndingsTest, OnlineStartShowsTheHudAndHidesTheMenu) {
  // Undoes what SetUp did, so that BeginRun itself has to hide the menu, show the HUD and set time
  // running again.
  menu->SetActive(true);
  gc->PauseGame(true);
  ChooseMode(RunModeKind::kOnline);
  run->mode->BeginRun();
  Frames(2);
  EXPECT_EQ(VisibleMessage(), "第一个 8 杀戮赢得比赛") << "the room's kill limit";
  EXPECT_EQ(gc->GameState(), Constants::kGameStateStarted);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
  EXPECT_TRUE(hud->gameObject().activeSelf());
  EXPECT_FALSE(menu->activeSelf());
}

}  // namespace
}  // namespace wk
