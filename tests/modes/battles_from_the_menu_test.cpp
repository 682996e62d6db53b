// Battles as a player reaches them: the main page's battles choice opens the level list, a level
// button starts its level, a win brings the menu back with the next level unlocked.
#include "menus/battle_button.h"
#include "menus/battle_items.h"
#include "menus/star_group.h"
#include "modes/battles_fixture.h"
#include "widgets/popup.h"

namespace wk {
namespace {

constexpr const char* kPlayArea = "MenuPanel/Pages/page_main/PlayArea/";

class BattlesFromTheMenuTest : public test::BattlesFixture {
 protected:
  void OpenBattlesPage() { Press(std::string(kPlayArea) + "MainItems/BattlesButton"); }
  std::string PopupText() const {
    Popup* p = menuUI->popup.get();
    return p && p->IsShown() ? p->messageLabel->text() : "";
  }
};

TEST_F(BattlesFromTheMenuTest, WinningALevelUnlocksTheNextOne) {
  OpenBattlesPage();
  PressLevel(2);
  EXPECT_EQ(PopupText(), "完成上一级别以解锁此级别。");
  EXPECT_EQ(battles->phase(), BattlesController::Phase::kIdle) << "a locked level starts nothing";
  menuUI->HidePopup();

  PressLevel(1);
  EXPECT_EQ(battles->levelNumber(), 1);
  EXPECT_FALSE(menu->activeSelf());
  KillAll();
  Seconds(10.1);
  KillAll();
  ASSERT_TRUE(battles->IsWon());
  Seconds(3.2);  // back to the menu: the scene reloads
  ASSERT_TRUE(menu->activeSelf());

  OpenBattlesPage();
  std::vector<BattleButton*> levels = battles->engine().FindObjectsOfType<BattleButton>();
  ASSERT_EQ(levels.size(), 12u);
  for (BattleButton* b : levels) {
    EXPECT_EQ(b->stars[2]->IsFilled(), b->levelNumber == 1) << "level " << b->levelNumber;
  }
  PressLevel(2);
  EXPECT_EQ(PopupText(), "");
  EXPECT_EQ(battles->levelNumber(), 2);
  EXPECT_EQ(run->mode->Kind(), RunModeKind::kBattles);
}

}  // namespace
}  // namespace wk
