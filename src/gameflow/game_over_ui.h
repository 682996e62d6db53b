#pragma once
// GameOverUI: the buttons of the game-over screen. Each clicks first. Restart replays the same
// mode (a battle in battles mode, else the open world) after the scene reloads; exit reloads onto
// the menu; more games reloads onto the more-games page; reset bosses brings every boss, super
// boss and clan back (the spider first) and hides itself.
#include "common/constants.h"
#include "widgets/base_ui_panel.h"

namespace wk {

class Button;

class GameOverUI : public BaseUIPanel {
 public:
  Ref<Button> restartButton;  // selected when the screen opens
  Ref<GameObject> resetBossesButton;

  void RestartPressed();
  void ExitPressed();
  void MoreGamesPressed();
  void ResetBossesPressed();

 protected:
  void OnEnable() override;

 private:
  void Reload(RestartType type);
};

}  // namespace wk
