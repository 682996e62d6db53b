// The HUD's questions (quit, respawn) and the game-over screen's buttons, pressed with a finger.
#include "gameflow/game_over_ui.h"
#include "gameflow/game_quit.h"
#include "hud_fixture.h"
#include "modes/online_run_mode.h"
#include "persistence/controller.h"
#include "platform/time/time_state.h"
#include "platform/ui/selectable.h"
#include "platform/ui/toggle.h"
#include "widgets/two_button_popup.h"

namespace wk {
namespace {

// Answers the quit and respawn questions and the game-over buttons by tapping them, then checks
// where the run goes. An answer shows in the game state and time scale, in the scene load count,
// and in the static restart type that tells a reloaded scene what to open. The fixture's scene is
// load 1, so a count still at 1 means the run went on and 2 means it was left. Host calls are
// cleared after the creature is placed, so an ad count covers the test's own steps.
class HudPopupsTest : public test::HudFixture {
 protected:
  void SetUp() override {
    PlaceCreature();
    HostBridge::ClearCalls();
  }
  TwoButtonPopup& QuitQuestion() { return *hud->gameQuitPopup->exitPopup; }
  bool Usable(const Ref<Button>& b) const { return b->IsInteractable(); }
  // The name has to belong to a child of the game-over page that holds a Button, since the result
  // is used at once.
  Button& GameOverButton(const char* name) {
    return *gameOverPage->transform().Find(name)->gameObject().GetComponent<Button>();
  }
  // Covers the three groups that the reset button restores: bosses, super bosses and clans. Index
  // 0 is passed over, and the clans run from 1 to 4.
  static void DefeatEverything() {
    for (int b = 1; b < Constants::kEnemyBossTypeCount; ++b) {
      Controller::KillBoss(static_cast<Constants::EnemyBossType>(b));
      Controller::KillSuperBoss(static_cast<Constants::EnemyBossType>(b));
    }
    for (int c = 1; c <= 4; ++c) Controller::KillEnemyClan(c);
  }
};

TEST_F(HudPopupsTest, TheQuitQuestionPausesAnOfflineRunAndNoResumesIt) {
  Tap(*hud->gameQuitButton);
  ASSERT_TRUE(QuitQuestion().IsPopupActive());
  EXPECT_EQ(QuitQuestion().messageLabel->text(), GameQuit::kQuestion);
  EXPECT_EQ(test::HostCalls("ShowCpAd"), 1) << "a native ad as the question opens";
  EXPECT_EQ(gc->GameState(), Constants::kGameStatePaused);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(Usable(hud->attackButton)) << "the HUD behind the question is blocked";
  // The time scale is 0 here, so the question's buttons have to answer while game time stands
  // still.
  Tap(*QuitQuestion().noButton);
  EXPECT_FALSE(QuitQuestion().IsPopupActive());
  EXPECT_EQ(gc->GameState(), Constants::kGameStateStarted);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(Usable(hud->attackButton));
  EXPECT_EQ(engine.scenes().loadCount(), 1) << "the run goes on";
}

TEST_F(HudPopupsTest, OnlineTheRoomPlaysOnBehindTheQuestionAndYesLeavesIt) {
  ChooseMode(RunModeKind::kOnline);
  int left = 0;
  // Counting the calls stands in for leaving a real room, so no connection is needed.
  hud->gameQuitPopup->leaveRoom = [&left] { ++left; };
  Tap(*hud->gameQuitButton);
  EXPECT_EQ(gc->GameState(), Constants::kGameStateStarted);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  Tap(*QuitQuestion().yesButton);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(test::HostCalls("ShowCpVideoAd"), 1);
  EXPECT_EQ(engine.scenes().loadCount(), 2) << "the scene reloads";
  // The reloaded scene gets a few frames to start before its menu is read.
  Frames(3);
  EXPECT_TRUE(menu->activeSelf()) << "onto the menu";
}

TEST_F(HudPopupsTest, OfflineYesLeavesTheRunForTheMenuWithTheWorldRunningAgain) {
  Tap(*hud->gameQuitButton);
  Tap(*QuitQuestion().yesButton);
  EXPECT_EQ(engine.scenes().loadCount(), 2);
  // The time scale is global and survives the reload; left at 0, the menu's scene would start
  // frozen.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(GameController::restartType, RestartType::kNone);
}

TEST_F(HudPopupsTest, GameOverButtonsReloadIntoTheirMode) {
  struct Case {
    const char* button;
    bool battles;
    RestartType type;
    int restarts;  // added to the restart counter
    bool menuAfter;
  };
  // A battles restart counts as a restart but lands on the menu, while an offline one goes
  // straight into play. Exit and more games leave the counter alone.
  const Case cases[] = {{"RestartButton", false, RestartType::kOffline, 1, false},
                        {"RestartButton", true, RestartType::kBattles, 1, true},
                        {"ExitButton", false, RestartType::kNone, 0, true},
                        {"MoreGamesButton", false, RestartType::kMoreGames, 0, true}};
  for (const Case& c : cases) {
    // Loads and restarts add up over the loop, so each case compares with its own starting values:
    // the first goes from 1 load to 2, the second from 2 to 3.
    const int loads = engine.scenes().loadCount();
    const int restarts = Controller::GetRestartCount();
    ChooseMode(c.battles ? RunModeKind::kBattles : RunModeKind::kOffline);
    gc->ShowGameOverItems();
    Tap(GameOverButton(c.button));
    EXPECT_EQ(Controller::GetRestartCount(), restarts + c.restarts) << c.button;
    EXPECT_EQ(engine.scenes().loadCount(), loads + 1) << c.button;
    // The type is static, so it carries the choice across the reload.
    EXPECT_EQ(GameController::restartType, c.type) << "until the new scene acts on it";
    Seconds(0.2);
    // The new scene has used the choice and cleared it; a value left behind would steer the next
    // load too.
    EXPECT_EQ(GameController::restartType, RestartType::kNone) << c.button;
    EXPECT_EQ(menu->activeSelf(), c.menuAfter) << c.button;
    if (c.type == RestartType::kOffline) {
      EXPECT_TRUE(gc->isGameStarted) << "straight back into the open world";
    }
    if (c.type == RestartType::kMoreGames) {
      EXPECT_TRUE(menuUI->moreGamesToggle->isOn()) << "on the more-games page";
    }
    // The menu goes away and the pause ends, so the next case starts from a running game.
    menu->SetActive(false);
    gc->PauseGame(false);
  }
}

TEST_F(HudPopupsTest, TheGameOverScreenOpensWithRestartSelected) {
  gc->ShowGameOverItems();
  Frames(1);
  ASSERT_NE(events().selected(), nullptr);
  EXPECT_EQ(events().selected()->gameObject().name(), "RestartButton");
}

TEST_F(HudPopupsTest, ResetBossesBringsEveryBossBackAndHidesItself) {
  DefeatEverything();
  // Another boss than the first is unlocked beforehand, so the return to the spider is a real
  // change.
  Controller::SetUnlockBoss(Constants::kBossScorpion);
  gc->ShowGameOverItems();
  Button& reset = GameOverButton("ResetBossesButton");
  reset.gameObject().SetActive(true);  // shown by the game flow once everything is defeated
  Tap(reset);
  EXPECT_FALSE(Controller::AreAllBossesDefeated());
  EXPECT_FALSE(Controller::AreAllSuperBossesDefeated());
  EXPECT_FALSE(Controller::AreAllEnemyClansDefeated());
  EXPECT_EQ(Controller::GetUnlockBoss(), Constants::kBossSpider);
  EXPECT_FALSE(reset.gameObject().activeSelf());
  EXPECT_EQ(engine.scenes().loadCount(), 1);
}

TEST_F(HudPopupsTest, TheRespawnQuestionComesWhenAskedByNameAndYesRespawns) {
  ChooseMode(RunModeKind::kOnline);
  auto respawns = test::Count(player->onOnlineRespawn);
  // The flag and the hidden quit button are what an ended life leaves behind, and the yes answer
  // has to undo both.
  gc->isSliderEmptyCalled = true;
  hud->DisableGameQuitButton();
  run->mode->Invoke("AskForRespawn", 2.5f);
  // 2.4 seconds is just short of the 2.5 second delay, and the next 0.2 takes the clock past it.
  Seconds(2.4);
  TwoButtonPopup& question = *hud->twoButtonPopup;
  EXPECT_FALSE(question.IsPopupActive());
  Seconds(0.2);
  ASSERT_TRUE(question.IsPopupActive());
  EXPECT_EQ(question.messageLabel->text(), "Do you wish to respawn?");
  Tap(*question.yesButton);
  EXPECT_FALSE(question.IsPopupActive());
  EXPECT_EQ(*respawns, 1);
  EXPECT_FALSE(gc->isSliderEmptyCalled);
  EXPECT_EQ(gc->GameState(), Constants::kGameStateStarted);
  EXPECT_TRUE(hud->gameQuitButton->gameObject().activeSelf());
  EXPECT_EQ(engine.scenes().loadCount(), 1);
}

TEST_F(HudPopupsTest, NoToTheRespawnGoesBackToTheMenu) {
  ChooseMode(RunModeKind::kOnline);
  // Called directly, the question opens without the delay. The cast to a reference throws if the
  // mode is not the online one, so ChooseMode must come first.
  dynamic_cast<OnlineRunMode&>(*run->mode).AskForRespawn();
  Tap(*hud->twoButtonPopup->noButton);
  EXPECT_EQ(engine.scenes().loadCount(), 2);
  EXPECT_EQ(GameController::restartType, RestartType::kNone);
}

}  // namespace
}  // namespace wk
