#pragma once
// OnlineRunMode: a room of up to six players; the first to the room's kill limit wins. A death
// plays the losing sound (the networked creature offers the respawn); the winner is announced
// for six seconds before everyone goes back to the menu.
// Seam: the matchmaker joins the room and the networked creature places itself before BeginRun.
#include "common/run_mode.h"

namespace wk {

class OnlineRunMode : public RunMode {
 public:
  static constexpr float kWinnerShownFor = 6.0f;
  static constexpr float kStartMessageSeconds = 4.0f;

  bool isOnlineGameDecisionTaken = false;

  RunModeKind Kind() const override { return RunModeKind::kOnline; }
  // The match starts: HUD and minimap shown, menu hidden, the kill-limit message.
  void BeginRun() override { StartMatch(true); }
  void OnPlayerPlaced() override;
  void OnKill(Enemy&) override {}  // Seam: the room's scoreboard counts kills here.
  void OnPlayerDied() override;
  void OnTimeOut() override {}  // no clock online
  bool IsOver() const override { return isOnlineGameDecisionTaken; }
  void EndRun() override;
  bool IsOnline() const override { return true; }

  void StartMatch(bool showMessage);
  // Someone reached the kill limit: announced once, then back to the menu.
  void Won();
  // The yes/no question after a death: respawn, or back to the menu.
  void AskForRespawn();
  void Respawn();

  const OperationTable& Operations() const override;
};

}  // namespace wk
