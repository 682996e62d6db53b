#pragma once
// BattlesRunMode: a battle level. The creature is placed without the open world's population or
// surprise boxes; the HUD shows the countdown. The level itself (waves, countdown, stars) is the
// scene's BattlesController. Defeat (or the clock) shows its text with its sound and goes back to
// the menu three seconds later; a win shows the points and does the same. A run ends once: a
// death after the win, or a win after the defeat, changes nothing.
#include "common/run_mode.h"

namespace wk {

class BattlesController;

class BattlesRunMode : public RunMode {
 public:
  static constexpr float kBackToMenuDelay = 3.0f;
  static constexpr int kWinPoints = 4000;

  Ref<BattlesController> battles;  // optional: a scene without battle levels

  RunModeKind Kind() const override { return RunModeKind::kBattles; }
  void BeginRun() override;
  void OnPlayerPlaced() override {}
  // Wave enemies are counted by the level through their own deaths (the creature's, a spell's
  // or the family's kills alike).
  void OnKill(Enemy&) override {}
  // The level ends; the defeat text, or with health left (the clock ran out) the out-of-time
  // text, each with its sound.
  void OnPlayerDied() override;
  // The clock ends the run as an empty bar does.
  void OnTimeOut() override;
  bool IsOver() const override;
  void EndRun() override;
  bool ShowsTimer() const override { return true; }
  RestartType ReplayReason() const override { return RestartType::kBattles; }

  // The level is won: the points message, then back to the menu.
  void Won();

  const OperationTable& Operations() const override;

 private:
  void ShowBattlesGameOverItems() { EndRun(); }
  void ShowBattlesWonAfterDelay();
};

// The battles mode the scene offers, and its levels (null when there are none).
BattlesRunMode* OfferedBattles(const RunServices& run);
BattlesController* OfferedBattleLevels(const RunServices& run);

}  // namespace wk
