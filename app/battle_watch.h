#pragma once
// Keeps what the run report says about a battle: the level, its outcome, the stars stored for it,
// the seconds left and the enemies killed of the level's total. The level goes with its scene
// when the game returns to the menu; the watch keeps the last it saw.
#include "platform/scene/object.h"
#include "run_report.h"

namespace wk {
class BattlesController;
struct RunServices;
}  // namespace wk

namespace wk::app {

class BattleWatch {
 public:
  // Called before each frame.
  void Tick(const RunServices& run);
  bool seen() const { return level_ > 0; }
  bool decided() const { return decided_; }
  // Decided, and its scene is gone: the game is back on the menu.
  bool backAtMenu() const { return decided_ && !controller_; }
  JsonObject Report() const;

 private:
  Ref<BattlesController> controller_;
  int level_ = 0;
  bool decided_ = false;
  bool won_ = false;
  int secondsLeft_ = 0;
  int killed_ = 0;
  int total_ = 0;
};

}  // namespace wk::app
