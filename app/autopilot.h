#pragma once
// The built-in bot: plays through the same inputs a player has. It presses offline play on the
// menu, then steers the on-screen joystick and presses the creature's actions: it walks, runs,
// double-runs, jumps, heads for water to swim, and gets itself unstuck.
#include <cstdint>
#include <string>

#include "platform/math/random.h"
#include "platform/math/vector3.h"

namespace wk {
class Engine;
class HxPlayer;
}  // namespace wk

namespace wk::app {

class Autopilot {
 public:
  explicit Autopilot(uint32_t seed) : rng_(seed) {}
  // Called before each frame.
  void Tick(Engine& engine);
  const std::string& activity() const { return activity_; }
  int jumps() const { return jumps_; }
  int doubleRuns() const { return doubleRuns_; }
  double secondsSwimming() const { return swimming_; }

 private:
  enum class Goal { kWander, kRun, kDoubleRun, kToWater, kTurn };
  void PressOfflinePlay(Engine& engine);
  void Drive(Engine& engine, HxPlayer& player);
  void ChooseGoal(HxPlayer& player);
  Vector3 NearestWater(Engine& engine, Vector3 from) const;

  Random rng_;
  Goal goal_ = Goal::kWander;
  double goalLeft_ = 0.0;
  double sinceProgress_ = 0.0;
  Vector3 lastPosition_;
  Vector3 heading_;
  std::string activity_ = "waiting";
  int jumps_ = 0;
  int doubleRuns_ = 0;
  double swimming_ = 0.0;
  bool pressedPlay_ = false;
};

}  // namespace wk::app
