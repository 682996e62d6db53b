/*
 * Carries a battle run from its start to a win or a defeat and back to the menu. OnPlayerDied and
 * Won both disable the quit button, show a text and schedule an operation by name that ends in
 * EndRun after the same delay. The game controller's state is the shared record of the outcome:
 * Won sets it to ended, and IsOver reads it.
 */
#include "modes/battles_run_mode.h"

#include "common/text_format.h"
#include "enemies/enemy_generator.h"
#include "gameflow/game_controller.h"
#include "gameflow/ui_controller.h"
#include "modes/battles_controller.h"

namespace wk {

// The strings passed to Invoke in this class are the keys of this table, so both spellings have to
// change together.
const OperationTable& BattlesRunMode::Operations() const {
  static const OperationTable table = OperationTable::Of<BattlesRunMode>({
      {"ShowBattlesGameOverItems", &BattlesRunMode::ShowBattlesGameOverItems},
      {"ShowBattlesWonAfterDelay", &BattlesRunMode::ShowBattlesWonAfterDelay},
  });
  return table;
}

void BattlesRunMode::BeginRun() {
  if (!run) return;
  if (EnemyGenerator* population = run->enemies.get()) population->placesListInOrder = true;
  if (run->game) run->game->InitializePlayer();
}

BattlesRunMode* OfferedBattles(const RunServices& run) {
  // The cast gives null when nothing is offered or the offered mode is of another type, so callers
  // have to check.
  return dynamic_cast<BattlesRunMode*>(run.Offered(RunModeKind::kBattles));
}

BattlesController* OfferedBattleLevels(const RunServices& run) {
  BattlesRunMode* mode = OfferedBattles(run);
  return mode ? mode->battles.get() : nullptr;
}

void BattlesRunMode::OnPlayerDied() {
  if (IsOver()) return;  // won already: the win stands
  BattlesController* level = battles.get();
  if (level) level->GameOver();
  UIController* hud = run ? run->hud.get() : nullptr;
  if (hud) hud->DisableGameQuitButton();
  // Health above 0 at this point means the clock ended the run: 35 left gives the out-of-time text
  // and sound, 0 gives the defeat ones. Without a HUD this is false and the defeat pair is used.
  const bool healthLeft = hud && hud->HealthValue() > 0.0f;
  if (run && run->game) run->game->ShowMessage(healthLeft ? "对不起，你没时间了" : "你被打败了！！", kBackToMenuDelay);
  if (level && healthLeft) {
    level->PlayOutOfTimeSound();
  } else if (level) {
    level->PlayLostSound();
  }
  Invoke("ShowBattlesGameOverItems", kBackToMenuDelay);
}

void BattlesRunMode::OnTimeOut() {
  if (run && run->game) run->game->SliderEmpty();
}

bool BattlesRunMode::IsOver() const { return run && run->game && run->game->GameState() == Constants::kGameStateEnded; }

void BattlesRunMode::EndRun() {
  if (run && run->game) run->game->GoBackToMainMenu();
}

void BattlesRunMode::Won() {
  GameController* game = run ? run->game.get() : nullptr;
  // Once ended (won) or lost (the creature died, the clock ran out) the outcome stands.
  if (!game || game->GameState() == Constants::kGameStateEnded || game->isSliderEmptyCalled) return;
  // Set before the delay starts, so a death during the three seconds returns at IsOver() and a
  // second Won() stops at the check above.
  game->state = Constants::kGameStateEnded;
  game->ShowMessage("你赢了!!\n" + FormatThousands(kWinPoints) + " 冒险点", kBackToMenuDelay);
  if (UIController* hud = run->hud.get()) hud->DisableGameQuitButton();
  Invoke("ShowBattlesWonAfterDelay", kBackToMenuDelay);
}

void BattlesRunMode::ShowBattlesWonAfterDelay() {
  if (GameController* game = run ? run->game.get() : nullptr) {
    game->CancelLowEnergyCalls();
    game->HideMessageLabel();
  }
  EndRun();
}

}  // namespace wk
