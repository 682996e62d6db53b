// The battles page's level list: twelve buttons with their stored stars, and which levels open.
#include "menus/battle_items.h"

#include <map>

#include "menu_fixture.h"
#include "menus/battle_button.h"
#include "menus/star_group.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"

namespace wk {
namespace {

// Checks the battles page by writing stars through BattleButton's static functions, opening the
// page with the taps a player would make, and reading the buttons back. The stars live in storage
// and not in the page, so a test may write them before the list opens, while it is hidden or while
// it is on screen. Items() dereferences the control it finds, so it relies on the menu's layout
// holding the list at that path.
class BattleItemsTest : public test::MenuTest {
 protected:
  void OpenBattlesPage() { TapPath(std::string(kPlayArea) + "MainItems/BattlesButton"); }
  void BackToMainButtons() { TapPath(std::string(kPlayArea) + "BattleItems/BackButton"); }
  BattleItems& Items() { return *Control<BattleItems>(std::string(kPlayArea) + "BattleItems"); }
  static int FilledStars(const BattleButton& b) {
    int n = 0;
    // Each filled star group adds 1, so the sum compares directly with the stored number.
    for (const Ref<StarGroup>& s : b.stars) n += s->IsFilled();
    return n;
  }
};

TEST_F(BattleItemsTest, TheListShowsTwelveLevelsInOrderWithTheirStoredStars) {
  BattleButton::SetStars(1, 3);
  BattleButton::SetStars(2, 1);
  BattleButton::SetStars(3, 2);
  OpenBattlesPage();
  std::vector<BattleButton*> buttons = Items().Buttons();
  ASSERT_EQ(buttons.size(), 12u);
  const std::map<int, int> stored = {{1, 3}, {2, 1}, {3, 2}};
  for (size_t i = 0; i < buttons.size(); ++i) {
    const int level = static_cast<int>(i) + 1;
    EXPECT_EQ(buttons[i]->levelNumber, level);
    EXPECT_EQ(buttons[i]->levelText->text(), std::to_string(level));
    // A level absent from the map must show 0, which also catches stars read from a neighbour's
    // key.
    EXPECT_EQ(FilledStars(*buttons[i]), stored.contains(level) ? stored.at(level) : 0) << "level " << level;
  }
  EXPECT_EQ(SelectedName(), "LevelButton") << "level 1 holds the keyboard";

  // Shown again, the same buttons show what is stored now.
  BackToMainButtons();
  // Written while the list is hidden, so the page has to read storage again as it opens; index 3
  // below is level 4.
  BattleButton::SetStars(4, 3);
  OpenBattlesPage();
  ASSERT_EQ(Items().Buttons().size(), 12u);
  EXPECT_EQ(FilledStars(*Items().Buttons()[3]), 3);
}

TEST_F(BattleItemsTest, StarsAreStoredPlainlyUnderTheirLevelsKey) {
  BattleButton::SetStars(7, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("battleModeKey7"), 3);
  EXPECT_EQ(BattleButton::GetStars(7), 3);
  EXPECT_EQ(BattleButton::GetStars(8), 0) << "nothing stored: no stars";
}

TEST_F(BattleItemsTest, ALevelOpensUpToOnePastTheHighestWithMoreThanOneStar) {
  struct Case {
    const char* what;
    std::map<int, int> stars;
    int lastOpen;
  } cases[] = {
      {"nothing won", {}, 1},
      {"level 1 won", {{1, 3}}, 2},
      {"only level 7 won", {{7, 3}}, 8},
      {"one star unlocks nothing", {{5, 1}}, 1},
      {"two stars count", {{5, 2}}, 6},
      {"the highest counts", {{2, 3}, {9, 3}, {4, 3}}, 10},
      {"the last level won", {{12, 3}}, 12},
  };
  OpenBattlesPage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one storage. Without this reset the 3 stars of level 7 would still hold
    // level 8 open in the case that gives level 5 one star and expects only level 1.
    for (int level = 1; level <= 12; ++level) BattleButton::SetStars(level, 0);
    for (auto [level, stars] : c.stars) BattleButton::SetStars(level, stars);
    for (int level = 1; level <= 12; ++level) EXPECT_EQ(Items().IsUnlocked(level), level <= c.lastOpen) << level;
  }
}

TEST_F(BattleItemsTest, ALockedLevelSaysSoAndStartsNothing) {
  OpenBattlesPage();
  // Index 1 is level 2, locked because a fresh installation has no stars for level 1.
  Tap(*Items().Buttons()[1]->gameObject().GetComponentInChildren<Button>());
  EXPECT_EQ(PopupText(), "完成上一级别以解锁此级别。");
  EXPECT_EQ(run->mode->Kind(), RunModeKind::kOffline) << "no battle chosen";
  EXPECT_TRUE(menu->activeSelf());
  Tap(*popup().button);
  EXPECT_EQ(PopupText(), "");
}

}  // namespace
}  // namespace wk
