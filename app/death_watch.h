#pragma once
// Notes why and when the player's creature died, for the run report: "health", "hunger" or
// "water", whichever bar is empty (an empty health bar wins), or "time" when none is (a battle's
// clock ran out), at the game time it was first seen dead.
#include <string>

namespace wk {
class Engine;
struct RunServices;
}  // namespace wk

namespace wk::app {

class DeathWatch {
 public:
  // Called before each frame; notes the first death it sees and keeps it.
  void Tick(Engine& engine, const RunServices& run);
  const std::string& causeOfDeath() const { return cause_; }  // "" while alive
  double deathAt() const { return at_; }

 private:
  std::string cause_;
  double at_ = 0.0;
};

}  // namespace wk::app
