#pragma once
// BattlesRunMode: a battle level. The creature is placed without the open world's population or
// surprise boxes; the HUD shows the countdown. Defeat (or the clock) shows its text and goes back
// to the menu three seconds later; a win shows the points and does the same.
// Seam: the timed waves, the countdown, stars and level unlocks arrive with the battles mode.
#include "common/run_mode.h"

namespace wk {

class BattlesRunMode : public RunMode {
 public:
  static constexpr float kBackToMenuDelay = 3.0f;
  static constexpr int kWinPoints = 4000;

  RunModeKind Kind() const override { return RunModeKind::kBattles; }
  void BeginRun() override;
  void OnPlayerPlaced() override {}  // Seam: the arena music plays here.
  void OnKill(Enemy&) override {}    // Seam: the waves count their kills here.
  // The defeat text, or with health left (the clock ran out) the out-of-time text.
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

}  // namespace wk
