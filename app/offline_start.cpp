/*
 * Starts an offline run by pressing the menu's buttons while the game is paused, at most one press
 * per call.
 */
#include "offline_start.h"

#include <string_view>

#include "common/constants.h"
#include "common/run_services.h"
#include "gameflow/game_controller.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"

namespace wk::app {

bool OfflineStart::Tick(Engine& engine, const RunServices& run) {
  if (started_) return true;
  GameController* gc = run.game.get();
  if (!gc || gc->GameState() != Constants::kGameStatePaused) return false;
  // The start button is tried first. Pressing the other one returns false, so a later call looks
  // for the start button again.
  for (std::string_view name : {"StartOfflineButton", "OfflineButton"}) {
    GameObject* button = engine.Find(name);
    if (!button) continue;
    if (auto* b = button->GetComponent<Button>()) {
      b->Press();
      started_ = name == "StartOfflineButton";
      return started_;
    }
  }
  return false;
}

}  // namespace wk::app
