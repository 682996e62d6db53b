#pragma once
// BattleItems: the battles page's list of levels. Each time it is shown it makes the twelve level
// buttons from the button template (the first time, in rows of `columns` around the parent's
// centre) or refreshes their stars. A level starts when it is unlocked: level 1 always, and every
// level up to one past the highest level with more than one star (winning level k, 3 stars,
// unlocks k + 1). A locked level says so in the menu's popup and starts nothing.
#include <vector>

#include "platform/math/vector2.h"
#include "platform/scene/template.h"
#include "widgets/base_ui_panel.h"

namespace wk {

class BattleButton;
class MenuUI;

class BattleItems : public BaseUIPanel {
 public:
  static constexpr int kLevelCount = 12;
  static constexpr const char* kLockedText = "完成上一级别以解锁此级别。";

  Template battleButtonPrefab;             // an object with a BattleButton
  Ref<GameObject> buttonsParentTransform;  // where the buttons go
  Ref<MenuUI> menuUI;                      // its popup explains a lock
  int columns = 6;
  Vector2 spacing{130.0f, 115.0f};  // from one button's centre to the next

  void OnClickBattleButton(int levelNumber);
  // The highest level among the buttons whose stored stars exceed 1; 0 when there is none.
  int GetMaximumUnlockedLevel() const;
  bool IsUnlocked(int levelNumber) const { return GetMaximumUnlockedLevel() + 1 >= levelNumber; }
  std::vector<BattleButton*> Buttons() const;

 protected:
  void OnEnable() override;

 private:
  void CreateButtons();
};

}  // namespace wk
