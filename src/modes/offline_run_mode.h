#pragma once
// OfflineRunMode: the open world alone. The creature is placed at a spawn point, the world fills
// itself (the enemy population, surprise boxes, the day music), and a death opens the game-over
// screen three seconds later.
#include "common/run_mode.h"

namespace wk {

class SurpriseObjectController;

class OfflineRunMode : public RunMode {
 public:
  static constexpr float kGameOverDelay = 3.0f;

  Ref<SurpriseObjectController> surpriseObjectController;  // optional: a world without boxes

  RunModeKind Kind() const override { return RunModeKind::kOffline; }
  void BeginRun() override;
  void OnPlayerPlaced() override;
  void OnKill(Enemy&) override {}
  void OnPlayerDied() override;
  void OnTimeOut() override {}  // no clock offline
  bool IsOver() const override;
  void EndRun() override;
  bool FillsOpenWorld() const override { return true; }

  const OperationTable& Operations() const override;

 private:
  void ShowGameOverItemsAndAd() { EndRun(); }
};

}  // namespace wk
