/*
 * Holds back until the game state is paused, then starts the chosen level through the scene's
 * battle controller and latches, so later calls do nothing.
 */
#include "battle_start.h"

#include <stdexcept>
#include <string>

#include "common/run_services.h"
#include "gameflow/game_controller.h"
#include "modes/battles_controller.h"
#include "modes/battles_run_mode.h"

namespace wk::app {

void BattleStart::Tick(const RunServices& run) {
  if (started_) return;
  GameController* gc = run.game.get();
  if (!gc || gc->GameState() != Constants::kGameStatePaused) return;
  BattlesController* levels = OfferedBattleLevels(run);
  // Failure throws rather than trying again next frame, and started_ stays false.
  if (!levels || !levels->Init(level_)) {
    throw std::runtime_error("battle level " + std::to_string(level_) + " cannot start: it has no enemies");
  }
  started_ = true;
}

}  // namespace wk::app
