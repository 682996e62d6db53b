#pragma once
// One run of the game: the engine, the preference store, the content, the first scene, and the
// frame loop (headless here; the window loop lives in desktop/).
#include <chrono>
#include <memory>
#include <string>

#include "autopilot.h"
#include "battle_start.h"
#include "battle_watch.h"
#include "command_line.h"
#include "death_watch.h"
#include "offline_start.h"
#include "platform/scene/engine.h"
#include "run_report.h"
#include "scene_run.h"

namespace wk {
class PrefsStore;
}

namespace wk::app {

class DesktopControls;

class GameSession {
 public:
  explicit GameSession(const Options& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Opens the preference store, registers the content and asks for the first scene.
  void Boot();
  // One frame of `dt` seconds; returns false once the game asked to quit.
  bool Frame(double dt);
  // Runs S × 60 frames of 1/60 s (whatever the time scale); with --battle it ends early once
  // the level is decided and the menu is back.
  void RunHeadless(double seconds);
  // Flushes preferences; safe to call more than once.
  void Shutdown();

  // Read before Shutdown: points and level come from the open preference store.
  JsonObject Report();
  Engine& engine() { return engine_; }
  // The keyboard, mouse and gamepad on the HUD (set by Boot).
  DesktopControls* controls() { return controls_; }
  const Options& options() const { return options_; }
  const Autopilot* autopilot() const { return autopilot_.get(); }

 private:
  Options options_;
  Engine engine_;
  SceneRun sceneRun_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<Autopilot> autopilot_;
  // --play: the run is started from the menu and then left alone.
  std::unique_ptr<OfflineStart> playStart_;
  DeathWatch playDeaths_;
  // --battle N: the level started at once, and what the report says about it.
  std::unique_ptr<BattleStart> battleStart_;
  BattleWatch battle_;
  DesktopControls* controls_ = nullptr;  // owned by the engine
  long frames_ = 0;
  std::chrono::steady_clock::time_point wallStart_;
};

}  // namespace wk::app
