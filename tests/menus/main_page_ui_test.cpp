// The main page: the ways to play, the name field and the restart.
#include "menu_fixture.h"
#include "menus/firstnum.h"
#include "menus/show_items.h"
#include "persistence/controller.h"
#include "persistence/hx_player_prefs.h"
#include "platform/time/time_state.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"

namespace wk {
namespace {

// Covers the main page in two settings. MainPageTest uses the full menu: it taps the buttons or
// calls the page's handlers, then checks the visible groups, the run mode and the calls made to
// the host. FirstEntryTest builds a bare scene in an engine of its own, with just the page and an
// optional marker, to count how often entering it loads the scene. The host's call log grows until
// cleared, so tests that compare it clear it right before the action they check.
class MainPageTest : public test::MenuTest {
 protected:
  std::string Path(const char* rest) const { return std::string(kPlayArea) + rest; }
  InputField& NameField() { return *Control<InputField>("MenuPanel/Pages/page_main/PlayerCard/NameField"); }
  // Focus the field, clear it, type, and end the edit with Enter.
  void TypeName(const std::string& typed) {
    Tap(NameField());
    // Deletes until Backspace returns false, so the typed text replaces the stored name instead of
    // being added to it.
    while (NameField().Backspace()) {
    }
    // With nothing to type, Enter ends the edit on an empty field, which is the case that must
    // keep the stored name.
    if (!typed.empty()) events().TextInput(typed);
    Key(wk::Key::kEnter);
  }
};

TEST_F(MainPageTest, ShowsTheStoredNameLevelPointsAndTitle) {
  Controller::SetUserName("小狼");
  Controller::UpdateCurrency(12345);
  Controller::gameTitleMenu = "荒野之王";
  // The values above were set behind the page's back, so it has to read them again.
  menuUI->UpdateUI();
  EXPECT_EQ(NameField().text(), "小狼");
  EXPECT_EQ(menuUI->mainPageUI->levelText->text(), std::to_string(Controller::GetLevel()));
  EXPECT_EQ(menuUI->mainPageUI->totalAdventurePointsText->text(), "12,345");
  EXPECT_EQ(menuUI->mainPageUI->gameTitleText->text(), "荒野之王");
}

TEST_F(MainPageTest, ATypedNameIsStoredAndAnEmptyEditKeepsTheStoredOne) {
  TypeName("灰狼·雪");
  EXPECT_EQ(Controller::GetUserName(), "灰狼·雪");
  TypeName("");
  EXPECT_EQ(Controller::GetUserName(), "灰狼·雪");
  EXPECT_EQ(NameField().text(), "灰狼·雪") << "the field shows the kept name again";
}

TEST_F(MainPageTest, EachWayToPlayOpensItsGroupWithItsFirstButtonSelected) {
  struct Case {
    const char* button;
    const char* group;
    const char* selected;
    const char* notice;  // shown until the mode exists
    const char* hostCall;
  } cases[] = {
      {"MainItems/OfflineButton", "OfflineItems", "StartOfflineButton", nullptr, "ShowCpAd"},
      {"MainItems/BattlesButton", "BattleItems", "LevelButton", nullptr, "ShowCpAd"},  // level 1
      {"MainItems/OnlineButton", "OnlineItems", "BackButton", "联机模式即将开放", "ShowCpAd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The previous case ended with the way back, which can make a host call of its own.
    HostBridge::ClearCalls();
    TapPath(Path(c.button));
    EXPECT_FALSE(Shown(Path("MainItems")));
    EXPECT_TRUE(Shown(Path(c.group)));
    EXPECT_EQ(SelectedName(), c.selected);
    if (c.notice) {
      EXPECT_EQ(Control<Text>(Path(c.group) + "/Notice")->text(), c.notice);
    }
    EXPECT_EQ(HostBridge::calls(), std::vector<std::string>{c.hostCall});
    // Going back also shows the main buttons again, which the next case needs for its tap.
    TapPath(Path(c.group) + "/BackButton");
    EXPECT_TRUE(Shown(Path("MainItems")));
    EXPECT_FALSE(Shown(Path(c.group)));
  }
}

TEST_F(MainPageTest, OnlineChoosesTheOnlineModeOverBattlesAndRevealsTheWorldItems) {
  auto* holder = engine.CreateGameObject("ShowItems")->AddComponent<ShowItems>();
  GameObject* hidden = engine.CreateGameObject("Chest", &holder->transform());
  // Hidden beforehand, so being active at the end proves that the online button revealed it.
  hidden->SetActive(false);
  menuUI->showItems = Ref<ShowItems>(holder);
  // Battles is chosen first to show that the online button replaces a mode already chosen, not
  // just the default one.
  ChooseMode(RunModeKind::kBattles);
  TapPath(Path("MainItems/OnlineButton"));
  EXPECT_EQ(run->mode->Kind(), RunModeKind::kOnline);
  EXPECT_TRUE(hidden->activeSelf());
}

TEST_F(MainPageTest, GoingBackFromOfflineOrBattlesAsksForAVideoAd) {
  for (auto [button, group] : {std::pair{"MainItems/OfflineButton", "OfflineItems/BackButton"},
                               std::pair{"MainItems/BattlesButton", "BattleItems/BackButton"}}) {
    TapPath(Path(button));
    // Cleared after the group opens, because opening it asks the host for an ad as well and only
    // the way back is checked here.
    HostBridge::ClearCalls();
    TapPath(Path(group));
    EXPECT_EQ(HostBridge::calls(), std::vector<std::string>{"ShowCpVideoAd"}) << group;
  }
}

TEST_F(MainPageTest, StartingBattlesChoosesTheBattlesModeAndStartsTheRun) {
  menuUI->mainPageUI->OnStartBattlesGamePressed();
  EXPECT_EQ(run->mode->Kind(), RunModeKind::kBattles);
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_EQ(gc->GameState(), Constants::kGameStateStarted);
}

TEST_F(MainPageTest, RestartCountsTheRestartAndReloadsTheScene) {
  // Taken before the press, so the check does not depend on how many loads the fixture itself
  // caused.
  const int loads = engine.scenes().loadCount();
  menuUI->mainPageUI->OnRestartPressed();
  EXPECT_EQ(Controller::GetRestartCount(), 1);
  // The restart is counted at once, but the scene load is checked only after a frame has run.
  Frames(1);
  EXPECT_EQ(engine.scenes().loadCount(), loads + 1);
  // The menu holds the time scale at 0; the reloaded scene must not inherit that pause.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(MainPageTest, TheMoreGamesButtonOpensTheHostsPageWithoutGames) {
  ShowTab(kMoreGamesTab);
  EXPECT_TRUE(Shown("MenuPanel/Pages/page_moregames/Empty"));
  HostBridge::ClearCalls();
  TapPath("MenuPanel/Pages/page_moregames/MoreGamesButton");
  EXPECT_EQ(HostBridge::calls(), std::vector<std::string>{"ADShowMoreExciting"});
}

TEST_F(MainPageTest, ThePointsAndMagicShortcutsSwitchTheirTabs) {
  menuUI->mainPageUI->OnGetPointsPressed();
  // The shortcut works through the tab toggles, so the main tab has to switch off as the points
  // tab switches on.
  EXPECT_TRUE(menuUI->mainPageUI->getPointsToggle->isOn());
  EXPECT_FALSE(menuUI->mainPageUI->mainToggle->isOn());
  EXPECT_TRUE(Shown("MenuPanel/Pages/page_points"));
  EXPECT_FALSE(Shown("MenuPanel/Pages/page_main"));
  menuUI->mainPageUI->OnMagicPressed();
  EXPECT_TRUE(Shown("MenuPanel/Pages/page_magic"));
  EXPECT_FALSE(Shown("MenuPanel/Pages/page_points"));
}

// ---- First entry -------------------------------------------------------------------------------

class FirstEntryTest : public test::ProgressionTest {
 protected:
  Engine engine;
  // Read by the scene's builder at each load, not when it is registered, so a test can still
  // change it before its first load.
  bool withMarker = true;
  FirstEntryTest() {
    engine.scenes().Register("Scene", [this] {
      if (withMarker) engine.CreateGameObject("Firstnum")->AddComponent<Firstnum>();
      engine.CreateGameObject("MainPage")->AddComponent<MainPageUI>();
    });
  }
  int LoadAndSettle() {
    engine.scenes().LoadScene("Scene");
    // A few frames give a reload requested by the page time to happen before the loads are
    // counted.
    for (int i = 0; i < 4; ++i) engine.Frame(1.0 / 60.0);
    return engine.scenes().loadCount();
  }
  size_t Markers() const { return engine.FindObjectsOfType<Firstnum>(true).size(); }
};

TEST_F(FirstEntryTest, TheSceneIsReloadedOnlyOnTheFirstEntry) {
  // The count runs on for the engine's whole life: one load and one reload make 2, and the second
  // entry adds a single load to make 3.
  EXPECT_EQ(LoadAndSettle(), 2) << "loaded, then reloaded once";
  ASSERT_TRUE(Firstnum::Instance);
  EXPECT_EQ(Firstnum::Instance->onetime, 1);
  EXPECT_EQ(Markers(), 1u) << "the first marker survives; the reload's copy destroys itself";
  EXPECT_EQ(LoadAndSettle(), 3) << "later entries load once";
  EXPECT_EQ(Markers(), 1u);
}

TEST_F(FirstEntryTest, WithoutTheMarkerNothingIsReloaded) {
  // Without a marker to show that this is the first entry, the page must leave the scene as it is.
  withMarker = false;
  EXPECT_EQ(LoadAndSettle(), 1);
}

}  // namespace
}  // namespace wk
