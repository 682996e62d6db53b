#include "gameflow/game_over_ui.h"

#include "common/run_mode.h"
#include "gameflow/game_controller.h"
#include "persistence/controller.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"

namespace wk {

// The page's buttons come alive just after the page itself, so the button is not asked whether it
// can take the selection yet: the event system passes over it until it can.
void GameOverUI::OnEnable() {
  if (restartButton) restartButton->Select();
}

void GameOverUI::Reload(RestartType type) {
  GameController::restartType = type;
  if (GameController* gc = run ? run->game.get() : nullptr) {
    gc->RestartPressed();
  } else {
    engine().scenes().LoadScene(engine().scenes().activeSceneName());
  }
}

void GameOverUI::RestartPressed() {
  PlayButtonClickSound();
  Controller::UpdateRestartCount();
  Reload(run && run->mode ? run->mode->ReplayReason() : RestartType::kOffline);
}

void GameOverUI::ExitPressed() {
  PlayButtonClickSound();
  Reload(RestartType::kNone);
}

void GameOverUI::MoreGamesPressed() {
  PlayButtonClickSound();
  Reload(RestartType::kMoreGames);
}

void GameOverUI::ResetBossesPressed() {
  PlayButtonClickSound();
  Controller::ResetAllBosses();
  Controller::SetUnlockBoss(Constants::kBossSpider);
  if (resetBossesButton) resetBossesButton->SetActive(false);
}

}  // namespace wk
