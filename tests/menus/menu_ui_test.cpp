// The menu overlay around a run: starting offline play, reopening over the paused run, resuming.
#include "menu_fixture.h"
#include "menus/settings_ui.h"
#include "persistence/controller.h"
#include "persistence/hx_player_prefs.h"
#include "platform/time/time_state.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace wk {
namespace {

class MenuUITest : public test::MenuTest {
 protected:
  MenuUITest() { Seconds(1.0); }  // paused behind the menu by now
  std::string Path(const char* rest) const { return std::string(kPlayArea) + rest; }
  int PlayersPlaced() const { return HxPlayerPrefs::GetInt("OfflineGameStart"); }
  void StartOffline() {
    TapPath(Path("MainItems/OfflineButton"));
    TapPath(Path("OfflineItems/StartOfflineButton"));
  }
  // The HUD's menu button.
  void OpenFromHud() {
    gc->MenuPressed();
    menuUI->OnGameMenuPressed();
    Frames(1);
  }
};

TEST_F(MenuUITest, BeforeARunTheMenuOffersTheWaysToPlayAndNoWayBack) {
  EXPECT_TRUE(Shown(Path("MainItems")));
  EXPECT_FALSE(Shown("MenuPanel/CloseButton"));
  EXPECT_FALSE(menuUI->IsRunUnderway());
  EXPECT_EQ(gc->GameState(), Constants::kGameStatePaused);
}

TEST_F(MenuUITest, OfflinePlayClosesTheMenuAndStartsTheRun) {
  StartOffline();
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_TRUE(hud->gameObject().activeSelf());
  EXPECT_EQ(gc->GameState(), Constants::kGameStateStarted);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(run->mode->Kind(), RunModeKind::kOffline);
  EXPECT_EQ(PlayersPlaced(), 1);
  EXPECT_TRUE(menuUI->IsRunUnderway());
}

TEST_F(MenuUITest, ReopenedDuringARunItOffersContinueAndRestartAndClosingResumes) {
  StartOffline();
  Seconds(0.5);
  OpenFromHud();
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_EQ(gc->GameState(), Constants::kGameStatePaused);
  EXPECT_TRUE(Shown("MenuPanel/CloseButton"));
  EXPECT_TRUE(Shown(Path("RunItems")));
  EXPECT_FALSE(Shown(Path("MainItems"))) << "no second player from the ways to play";
  EXPECT_EQ(SelectedName(), "ContinueButton");

  Key(wk::Key::kEnter);
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_TRUE(hud->gameObject().activeSelf());
  EXPECT_EQ(gc->GameState(), Constants::kGameStateStarted);

  menuUI->PlayOfflineGame();  // e.g. a restart that lands on offline play while one runs
  EXPECT_EQ(PlayersPlaced(), 1);
}

TEST_F(MenuUITest, TheHeadersCloseButtonResumesFromAnyTab) {
  StartOffline();
  OpenFromHud();
  ShowTab(kUpgradesTab);
  TapPath("MenuPanel/CloseButton");
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_EQ(gc->GameState(), Constants::kGameStateStarted);
}

TEST_F(MenuUITest, ClosingStoresTheSoundSettings) {
  StartOffline();
  OpenFromHud();
  ShowTab(kSettingsTab);
  menuUI->settingsUI->musicSlider->set_value(0.3f);
  TapPath("MenuPanel/CloseButton");
  EXPECT_FLOAT_EQ(Controller::GetMusicValue(), 0.3f);
}

TEST_F(MenuUITest, TheCoinCallbackPaysEightHundredAndReportsThemToTheRun) {
  ASSERT_TRUE(menuUI->CallOperation("Coin_CallBack")) << "reached by name";
  EXPECT_EQ(Controller::GetCurrency(), 800);
  EXPECT_EQ(gc->collectedCurrency, 800);
  EXPECT_EQ(menuUI->mainPageUI->totalAdventurePointsText->text(), "800");
}

TEST_F(MenuUITest, TheGameOverPageShowsOverTheHiddenPages) {
  menuUI->ShowGameOver();
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(Shown("MenuPanel"));
  EXPECT_TRUE(gameOverPage->activeInHierarchy());
}

}  // namespace
}  // namespace wk
