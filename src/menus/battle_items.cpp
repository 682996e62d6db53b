/*
 * Builds the grid of level buttons and decides which levels may start. The children of the parent
 * object are the list itself: OnEnable creates buttons when it finds none and otherwise refreshes
 * their stars. A click comes back through the button's callback to OnClickBattleButton, which
 * compares the level with the highest one won and either starts it or explains the lock.
 */
#include "menus/battle_items.h"

#include "menus/battle_button.h"
#include "menus/menu_ui.h"
#include "modes/battles_controller.h"
#include "modes/battles_run_mode.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace wk {

std::vector<BattleButton*> BattleItems::Buttons() const {
  std::vector<BattleButton*> buttons;
  if (!buttonsParentTransform) return buttons;
  for (Transform* child : buttonsParentTransform->transform().children()) {
    // Children without a BattleButton are skipped, so the parent may hold other objects too.
    if (auto* b = child->gameObject().GetComponent<BattleButton>()) buttons.push_back(b);
  }
  return buttons;
}

void BattleItems::OnEnable() {
  std::vector<BattleButton*> buttons = Buttons();
  if (buttons.empty()) {
    CreateButtons();
    return;
  }
  for (BattleButton* b : buttons) b->UpdateStars();
}

void BattleItems::CreateButtons() {
  if (!buttonsParentTransform || !battleButtonPrefab.build) return;
  // The division rounds up: 12 levels in 6 columns give (12 + 5) / 6 = 2 rows, and 5 columns would
  // give 3. The column count must be above zero.
  const int rows = (kLevelCount + columns - 1) / columns;
  // The callbacks hold this Ref and test it, so a click after the page is gone does nothing.
  Ref<BattleItems> self(this);
  for (int i = 0; i < kLevelCount; ++i) {
    GameObject* go = engine().Instantiate(battleButtonPrefab, battleButtonPrefab.position, battleButtonPrefab.rotation,
                                          &buttonsParentTransform->transform());
    const int column = i % columns, row = i / columns;
    // Positions are centred on the parent. With 6 columns, 2 rows and the default spacing, level 1
    // is at (-2.5 * 130, 0.5 * 115) = (-325, 57.5) and level 12 at (325, -57.5).
    RectTransform::Of(*go).set_anchoredPosition(
        {(static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * spacing.x,
         (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * spacing.y});
    if (auto* button = go->GetComponent<BattleButton>()) {
      button->Init(i + 1, [self](int level) {
        if (self) self->OnClickBattleButton(level);
      });
    }
  }
}

int BattleItems::GetMaximumUnlockedLevel() const {
  int highest = 0;
  for (const BattleButton* b : Buttons()) {
    // The highest level counts even if there are gaps below it: stars on levels 1 and 4 give 4,
    // which unlocks everything up to 5. With no buttons the result is 0, and level 1 alone is
    // open.
    if (BattleButton::GetStars(b->levelNumber) > 1) highest = std::max(highest, b->levelNumber);
  }
  return highest;
}

void BattleItems::OnClickBattleButton(int levelNumber) {
  if (!IsUnlocked(levelNumber)) {
    PlayButtonClickSound();
    if (menuUI) menuUI->ShowClosablePopup(kLockedText);
    return;
  }
  // Starting the level closes the menu with its click.
  if (BattlesController* levels = run ? OfferedBattleLevels(*run) : nullptr) levels->Init(levelNumber);
}

}  // namespace wk
