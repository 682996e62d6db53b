/*
 * Starts the open world and closes it after a death. BeginRun initialises the creature and then
 * calls the enemy generator, OnPlayerPlaced adds music and boxes, and OnPlayerDied schedules the
 * operation that reaches EndRun.
 */
#include "modes/offline_run_mode.h"

#include "camera_audio/sound_manager.h"
#include "gameflow/game_controller.h"
#include "gameflow/ui_controller.h"
#include "world/surprise_object_controller.h"

namespace wk {

const OperationTable& OfflineRunMode::Operations() const {
  static const OperationTable table = OperationTable::Of<OfflineRunMode>({
      {"ShowGameOverItemsAndAd", &OfflineRunMode::ShowGameOverItemsAndAd},
  });
  return table;
}

void OfflineRunMode::BeginRun() {
  if (!run || !run->game) return;
  run->game->InitializePlayer();
  run->game->CallEnemyGenerator();
  // Seam: bosses and clans are placed 0.4 s after the creature once they exist.
}

void OfflineRunMode::OnPlayerPlaced() {
  if (!run) return;
  if (SoundManager* s = run->sounds.get()) s->PlayGameBackgroundSound();
  if (surpriseObjectController) surpriseObjectController->Init();
}

void OfflineRunMode::OnPlayerDied() {
  if (UIController* hud = run ? run->hud.get() : nullptr) hud->DisableGameQuitButton();
  // The name has to match the key in Operations(); the wait leaves three seconds between the death
  // and the game-over items.
  Invoke("ShowGameOverItemsAndAd", kGameOverDelay);
}

// The state belongs to the game controller; this class only reads it, and without a controller the
// run counts as not over.
bool OfflineRunMode::IsOver() const { return run && run->game && run->game->GameState() == Constants::kGameStateEnded; }

void OfflineRunMode::EndRun() {
  if (run && run->game) run->game->ShowGameOverItems();
}

}  // namespace wk
