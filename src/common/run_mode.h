#pragma once
// RunMode: the rules of one way to play (offline, battles, online). The game flow tells the
// chosen mode what happened (the run begins, a kill, the creature's death, the clock running out) and asks
// it the few questions where the ways to play differ; the mode decides how the run goes on and
// how it ends. One subclass per way to play, in modes/, offered by the scene (modes/run_modes.h)
// and chosen by the menu through RunServices::ChooseMode.
//
// A mode is a behaviour on the scene's run object, so it schedules its own timed steps by name.
#include "common/constants.h"
#include "common/run_mode_kind.h"
#include "common/run_services.h"

namespace wk {

class Enemy;

class RunMode : public RunBehaviour {
 public:
  virtual RunModeKind Kind() const = 0;

  // The menu's start: places the creature and starts whatever fills this kind of run.
  virtual void BeginRun() = 0;
  // The run's creature has been placed (its camera, minimap and HUD set up).
  virtual void OnPlayerPlaced() = 0;
  // An enemy was killed by the creature (its reward already paid).
  virtual void OnKill(Enemy& enemy) = 0;
  // The creature died (an empty health, hunger or water bar).
  virtual void OnPlayerDied() = 0;
  // The run's clock ran out (only a mode with a clock runs one).
  virtual void OnTimeOut() = 0;
  virtual bool IsOver() const = 0;
  // Leaves the run: the game-over screen, or back to the menu.
  virtual void EndRun() = 0;

  // ---- Where the ways to play differ
  // An online room: creatures and enemies are networked, a death offers a respawn.
  virtual bool IsOnline() const { return false; }
  // The open world fills itself around the creature: the population, surprise boxes, and the
  // creature telling the population about water and caves.
  virtual bool FillsOpenWorld() const { return false; }
  // The HUD shows the run's countdown.
  virtual bool ShowsTimer() const { return false; }
  // Why the scene reloads when the game-over screen's play-again is pressed.
  virtual RestartType ReplayReason() const { return RestartType::kOffline; }
};

}  // namespace wk
