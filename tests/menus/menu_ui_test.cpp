// The menu overlay around a run: starting offline play, reopening over the paused run, resuming.
#include "menu_fixture.h"
#include "menus/settings_ui.h"
#include "persistence/controller.h"
#include "persistence/hx_player_prefs.h"
#include "platform/time/time_state.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_painter.h"

namespace wk {
namespace {

// Drives the menu through its own buttons and keys and checks what happens to the run behind it:
// game state, time scale, visible items and stored volumes. StartOffline taps from the main items
// into a running game, OpenFromHud pauses that game and brings the menu back, and a case then
// leaves through the close button or the Enter key. The cases that reopen the menu start a run
// first, because the constructor leaves the game paused with no run underway.
class MenuUITest : public test::MenuTest {
 protected:
  MenuUITest() { Seconds(1.0); }  // paused behind the menu by now
  std::string Path(const char* rest) const { return std::string(kPlayArea) + rest; }
  // Reads a stored preference rather than the scene, so a player placed twice would show up as
  // something other than 1.
  int PlayersPlaced() const { return HxPlayerPrefs::GetInt("OfflineGameStart"); }
  void StartOffline() {
    // The order follows the two steps of the menu: the first tap is among the main items, the
    // second among the offline items.
    TapPath(Path("MainItems/OfflineButton"));
    TapPath(Path("OfflineItems/StartOfflineButton"));
  }
  // The HUD's menu button.
  void OpenFromHud() {
    // The game controller and the menu are told separately, and the frame gives both a chance to
    // act before the next tap.
    gc->MenuPressed();
    menuUI->OnGameMenuPressed();
    Frames(1);
  }
  // Starting the run, closing the in-run menu and looking at the settings page move no slider:
  // the stored volumes stay what they were.
  void ExpectVolumesKeptThroughTheMenu(const char* name) {
    const float music = Controller::GetMusicValue(), sfx = Controller::GetSFXValue();
    // A stored volume of zero could not be told apart from a slider that wrote back its own empty
    // value, so the check needs a positive start.
    ASSERT_GT(music, 0.0f) << name;
    auto expectKept = [&](const char* when) {
      EXPECT_FLOAT_EQ(Controller::GetMusicValue(), music) << name << ": " << when;
      EXPECT_FLOAT_EQ(Controller::GetSFXValue(), sfx) << name << ": " << when;
    };
    StartOffline();
    expectKept("after 开始游戏");
    OpenFromHud();
    TapPath("MenuPanel/CloseButton");
    expectKept("after the in-run menu closed");
    OpenFromHud();
    ShowTab(kSettingsTab);
    // Leaving the tab hides the settings page, and hiding is the moment that page stores its
    // sliders. A slider that never took over the stored value would overwrite it here.
    ShowTab(kMainTab);
    TapPath("MenuPanel/CloseButton");
    expectKept("after the settings page was looked at");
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
  // The paused menu holds the time scale at 0, so 1 shows that game time moves again.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(run->mode->Kind(), RunModeKind::kOffline);
  EXPECT_EQ(PlayersPlaced(), 1);
  EXPECT_TRUE(menuUI->IsRunUnderway());
}

TEST_F(MenuUITest, TheMenuHidesTheWorldWhollySoItIsNotDrawnBehindItButTheHudDoesNot) {
  UiPainter painter(engine);
  // Landscape, portrait and a small screen, because a panel that fills one shape may leave strips
  // open in another.
  for (Vector2 screen : {Vector2{1280, 720}, Vector2{720, 1280}, Vector2{640, 360}}) {
    Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    EXPECT_TRUE(painter.CoversScreen(screen)) << screen.x << "x" << screen.y;
  }
  // The screen size is shared state, so the override has to go before the taps below and before
  // other tests.
  Screen::ResetSize();
  StartOffline();
  EXPECT_FALSE(painter.CoversScreen({1280, 720})) << "in play the world shows";
  OpenFromHud();
  EXPECT_TRUE(painter.CoversScreen({1280, 720}));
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

  // The enum needs its namespace here because the fixture's own Key method hides the name. Enter
  // presses the selected continue button, so this resumes without a tap.
  Key(wk::Key::kEnter);
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_TRUE(hud->gameObject().activeSelf());
  EXPECT_EQ(gc->GameState(), Constants::kGameStateStarted);

  // Called directly because the button is hidden during a run; the count must stay at 1.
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
  // Only the slider moves here. The stored value follows when the menu closes and the page hides
  // with it.
  menuUI->settingsUI->musicSlider->set_value(0.3f);
  TapPath("MenuPanel/CloseButton");
  EXPECT_FLOAT_EQ(Controller::GetMusicValue(), 0.3f);
}

TEST_F(MenuUITest, ANewInstallKeepsItsDefaultVolumesThroughTheMenu) {
  ExpectVolumesKeptThroughTheMenu("new install");
}

TEST_F(MenuUITest, StoredVolumesSurviveTheMenu) {
  // Both values differ from the first-run 0.8 and 1.0, so a menu that wrote the defaults back
  // would be caught.
  Controller::SetMusicValue(0.3f);
  Controller::SetSFXValue(0.6f);
  ExpectVolumesKeptThroughTheMenu("stored 0.3 / 0.6");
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
