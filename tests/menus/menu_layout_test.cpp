// The menu's layout on a laptop screen and on a wide phone: every control on screen and apart from
// the others, and every control of a page reachable with the arrow keys.
#include <set>
#include <vector>

#include "menu_fixture.h"
#include "platform/scene/engine.h"

namespace wk {
namespace {

// Measures the menu as laid out at two screen sizes and then walks it with the keyboard.
// CheckEveryScreen sets each size in turn and runs two checks: ExpectLaidOut looks at the
// rectangles of controls and texts, and ExpectReachable follows the arrow links from the selected
// control. Both look at whatever is open at that moment, so a test first brings up the page, group
// or popup it wants measured. The size is process-wide state and is reset after each round.
struct ScreenCase {
  int width, height;
};
// About 1.78 and 2.22 times as wide as high, so anchoring that suits only one shape shows up on
// the other.
const ScreenCase kScreens[] = {{1280, 720}, {2400, 1080}};

class MenuLayoutTest : public test::MenuTest {
 protected:
  std::vector<Selectable*> Usable() const {
    std::vector<Selectable*> out;
    for (Selectable* s : engine.FindObjectsOfType<Selectable>()) {
      // Controls that take no input need neither room of their own nor a way to reach them.
      if (s->IsInteractable()) out.push_back(s);
    }
    return out;
  }
  static Rect RectOf(const Component& c) { return ScreenRectOf(c.gameObject(), ScreenSize()); }

  // On screen and apart from the others, and every text on screen too.
  void ExpectLaidOut(const std::string& where) {
    const Vector2 screen = ScreenSize();
    std::vector<Selectable*> controls = Usable();
    // A page without controls would otherwise pass, since the loops below would check nothing.
    ASSERT_FALSE(controls.empty()) << where;
    for (size_t i = 0; i < controls.size(); ++i) {
      Rect r = RectOf(*controls[i]);
      const std::string name = controls[i]->gameObject().name();
      EXPECT_GE(r.xMin(), 0.0f) << where << " " << name;
      EXPECT_GE(r.yMin(), 0.0f) << where << " " << name;
      EXPECT_LE(r.xMax(), screen.x) << where << " " << name;
      EXPECT_LE(r.yMax(), screen.y) << where << " " << name;
      // Starting after i compares each pair once and never a control with itself.
      for (size_t j = i + 1; j < controls.size(); ++j) {
        Rect o = RectOf(*controls[j]);
        // Two rectangles are apart when one ends before the other begins on either axis. Touching
        // edges count as apart: a right edge at 100 beside a left edge at 100 passes.
        bool apart = r.xMax() <= o.xMin() || o.xMax() <= r.xMin() || r.yMax() <= o.yMin() || o.yMax() <= r.yMin();
        EXPECT_TRUE(apart) << where << ": " << name << " overlaps " << controls[j]->gameObject().name();
      }
    }
    for (Text* t : menu->GetComponentsInChildren<Text>()) {
      Rect r = RectOf(*t);
      EXPECT_TRUE(r.xMin() >= 0.0f && r.yMin() >= 0.0f && r.xMax() <= screen.x && r.yMax() <= screen.y)
          << where << ": text " << t->gameObject().name() << " off screen";
    }
  }

  // Every usable control can be reached from the selected one with the arrows alone.
  void ExpectReachable(const std::string& where) {
    Selectable* start = events().selected();
    ASSERT_NE(start, nullptr) << where;
    std::set<Selectable*> seen{start};
    std::vector<Selectable*> todo{start};
    while (!todo.empty()) {
      Selectable* s = todo.back();
      todo.pop_back();
      for (MoveDirection d : {MoveDirection::kLeft, MoveDirection::kUp, MoveDirection::kRight, MoveDirection::kDown}) {
        Selectable* next = s->FindSelectable(d);
        // Insertion succeeds only the first time a control is met, so each is queued once and the
        // search ends even though the links lead back and forth.
        if (next && seen.insert(next).second) todo.push_back(next);
      }
    }
    for (Selectable* s : Usable()) {
      EXPECT_TRUE(seen.count(s)) << where << ": " << s->gameObject().name() << " cannot be reached with the arrows";
    }
  }

  void CheckEveryScreen(const std::string& where) {
    for (const ScreenCase& sc : kScreens) {
      Screen::SetSize(sc.width, sc.height);
      const std::string at = where + " at " + std::to_string(sc.width) + "x" + std::to_string(sc.height);
      ExpectLaidOut(at);
      ExpectReachable(at);
    }
    // The taps that follow, and the next page to be checked, start from the default size again.
    Screen::ResetSize();
  }
};

TEST_F(MenuLayoutTest, EveryPageFitsAndEveryControlIsReachable) {
  const char* names[] = {"main", "points", "magic", "upgrades", "settings", "more games"};
  for (int tab = 0; tab < 6; ++tab) {
    // The tab numbers and the names above share one order; a tab added to the enum needs its name
    // at the same place.
    ShowTab(static_cast<Tab>(tab));
    CheckEveryScreen(names[tab]);
  }
}

TEST_F(MenuLayoutTest, EveryGroupOfTheMainPageFits) {
  const char* groups[] = {"MainItems/OfflineButton", "MainItems/BattlesButton", "MainItems/OnlineButton"};
  const char* backs[] = {"OfflineItems/BackButton", "BattleItems/BackButton", "OnlineItems/BackButton"};
  for (int i = 0; i < 3; ++i) {
    TapPath(std::string(kPlayArea) + groups[i]);
    CheckEveryScreen(groups[i]);
    // The next group's button is hidden until the main buttons are back.
    TapPath(std::string(kPlayArea) + backs[i]);
  }
  // The menu is measured once more with a run under way, so the run has to start before the menu
  // is opened over it.
  menuUI->PlayOfflineGame();
  gc->MenuPressed();
  menuUI->OnGameMenuPressed();
  Frames(1);
  CheckEveryScreen("during a run");
}

TEST_F(MenuLayoutTest, PopupsFitToo) {
  question().Init("Do you want to watch an ad and DOUBLE your points for the next 10 minutes?", nullptr, nullptr);
  CheckEveryScreen("question");
  // Hidden first so that the two popups are not measured on top of each other.
  question().Hide();
  popup().Init("要吗？", nullptr, nullptr);
  CheckEveryScreen("yes/no popup");
}

TEST_F(MenuLayoutTest, TheKeyboardAloneStartsAnOfflineRun) {
  EXPECT_EQ(SelectedName(), "OfflineButton") << "selected as the menu opens";
  Key(wk::Key::kEnter);
  EXPECT_EQ(SelectedName(), "StartOfflineButton");
  Key(wk::Key::kEnter);
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_EQ(gc->GameState(), Constants::kGameStateStarted);
}

TEST_F(MenuLayoutTest, TheArrowsWalkTheTabBarInOrderAndEnterOpensATab) {
  Key(wk::Key::kDown);
  ASSERT_EQ(SelectedName(), "UpgradesTab") << "down from the offline card lands on the tab below it";
  // MainTab is three steps left of UpgradesTab; the other presses must leave the selection there,
  // which shows that the bar does not wrap round.
  for (int i = 0; i < 6; ++i) Key(wk::Key::kLeft);
  EXPECT_EQ(SelectedName(), "MainTab");
  const char* order[] = {"PointsTab", "MagicTab", "UpgradesTab", "SettingsTab", "MoreGamesTab"};
  for (const char* tab : order) {
    Key(wk::Key::kRight);
    EXPECT_EQ(SelectedName(), tab);
  }
  // One step back from MoreGamesTab is SettingsTab, the page expected to open.
  Key(wk::Key::kLeft);
  Key(wk::Key::kEnter);
  EXPECT_TRUE(Shown("MenuPanel/Pages/page_settings"));
  EXPECT_FALSE(Shown("MenuPanel/Pages/page_main"));
}

}  // namespace
}  // namespace wk
