/*
 * Ties one level button to its number, its click and its stored stars. Init sets the level and
 * hooks the click, then draws the stars; UpdateStars reads the stored count afresh, so it can be
 * called again whenever the page is shown. SetStars changes the stored value alone, and a visible
 * button needs UpdateStars to follow it.
 */
#include "menus/battle_button.h"

#include "menus/star_group.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace wk {

std::string BattleButton::StarsKey(int level) { return battleModeKey + std::to_string(level); }

int BattleButton::GetStars(int level) { return PlayerPrefs::GetInt(StarsKey(level), 0); }

void BattleButton::SetStars(int level, int starCount) {
  PlayerPrefs::SetInt(StarsKey(level), starCount);
  PlayerPrefs::Flush();
}

void BattleButton::Init(int level, std::function<void(int)> onClick) {
  levelNumber = level;
  if (levelText) levelText->set_text(std::to_string(level));
  // The old handler is removed first, so a second Init does not make one click call two handlers.
  if (button_) button_->onClick.Remove(clickToken_);
  button_ = Ref<Button>(gameObject().GetComponentInChildren<Button>(true));
  if (button_) {
    // The level is captured by value, so the click keeps reporting it even if levelNumber is
    // changed later.
    clickToken_ = button_->onClick.Add([level, onClick = std::move(onClick)] {
      if (onClick) onClick(level);
    });
  }
  UpdateStars();
}

void BattleButton::UpdateStars() {
  const int stored = GetStars(levelNumber);
  for (size_t i = 0; i < stars.size(); ++i) {
    // The index starts at 0 and stars at 1: with 2 stored, indexes 0 and 1 are filled and index 2
    // is not.
    if (stars[i]) stars[i]->Show(stored >= static_cast<int>(i) + 1);
  }
}

void BattleButton::OnDestroy() {
  // The handler is unhooked here because the button may outlive this component.
  if (button_) button_->onClick.Remove(clickToken_);
}

}  // namespace wk
