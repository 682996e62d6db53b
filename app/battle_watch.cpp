/*
 * Copies a battle's figures from its controller each frame until the level is decided, so that
 * Report can still give them once the controller has gone.
 */
#include "battle_watch.h"

#include "common/run_services.h"
#include "menus/battle_button.h"
#include "modes/battles_controller.h"
#include "modes/battles_run_mode.h"
#include "platform/storage/player_prefs.h"

namespace wk::app {

void BattleWatch::Tick(const RunServices& run) {
  if (decided_) return;
  if (!controller_) controller_ = Ref<BattlesController>(OfferedBattleLevels(run));
  const BattlesController* c = controller_.get();
  if (!c || c->phase() == BattlesController::Phase::kIdle) return;
  level_ = c->levelNumber();
  // Set before the figures below are copied, so the deciding frame's values are the ones kept;
  // later calls return at the top.
  decided_ = c->IsOver();
  won_ = c->IsWon();
  secondsLeft_ = c->maxTimerDuration;
  killed_ = c->enemyKillCount;
  total_ = c->totalEnemiesToKill;
}

JsonObject BattleWatch::Report() const {
  JsonObject o;
  o.Add("level", level_);
  o.Add("outcome", decided_ ? (won_ ? "won" : "lost") : "playing");
  o.Add("won", won_);
  // Read from storage at report time, unlike the copied fields.
  o.Add("stars", PlayerPrefs::installed() ? BattleButton::GetStars(level_) : 0);
  o.Add("secondsLeft", secondsLeft_);
  o.Add("enemiesKilled", killed_);
  o.Add("enemiesTotal", total_);
  return o;
}

}  // namespace wk::app
