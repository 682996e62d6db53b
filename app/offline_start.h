#pragma once
// Starts an offline run from the menu the way a player does: once the world is paused behind the
// menu, the main page's offline button opens the offline page, whose start button starts the run.
// The autopilot and `--play` (nobody at the keys) both begin their runs through it.
namespace wk {
class Engine;
struct RunServices;
}  // namespace wk

namespace wk::app {

class OfflineStart {
 public:
  // Called before each frame; presses the next button while the run has not started yet.
  // Returns true once the start button has been pressed.
  bool Tick(Engine& engine, const RunServices& run);
  bool started() const { return started_; }

 private:
  bool started_ = false;
};

}  // namespace wk::app
