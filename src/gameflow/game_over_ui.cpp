#include "gameflow/game_over_ui.h"

#include "gameflow/game_controller.h"
#include "persistence/controller.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"

namespace wk {

void GameOverUI::OnEnable() {
  if (restartButton && restartButton->IsInteractable()) restartButton->Select();
}

void GameOverUI::Reload(RestartType type) {
  GameController::restartType = type;
  if (GameController* gc = GameController::SharedController()) {
    gc->RestartPressed();
  } else {
    engine().scenes().LoadScene(engine().scenes().activeSceneName());
  }
}

void GameOverUI::RestartPressed() {
  PlayButtonClickSound();
  Controller::UpdateRestartCount();
  Reload(Controller::isBattlesMode ? RestartType::kBattles : RestartType::kOffline);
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
