#pragma once
// The built-in bot: plays through the same inputs a player has. It presses offline play on the
// menu, then steers the on-screen joystick and presses the creature's actions: it hunts the
// nearest enemy and bites it until it dies, eats the body when hungry, drinks at water, runs from
// a fight it is losing, and otherwise walks, runs, double-runs, jumps, swims and gets unstuck.
#include <cstdint>
#include <string>
#include <vector>

#include "death_watch.h"
#include "offline_start.h"
#include "platform/math/random.h"
#include "platform/math/vector3.h"
#include "platform/scene/object.h"
#include "scene_run.h"

namespace wk {
class Enemy;
class Engine;
class Food;
class GameController;
class GameObject;
class GameUI;
class HxPlayer;
class Mushroom;
class SurpriseObject;
}  // namespace wk

namespace wk::app {

class Autopilot {
 public:
  // `startsRun`: it presses offline play itself; otherwise it waits for a run someone else
  // started (a battle level) and plays that.
  explicit Autopilot(uint32_t seed, bool startsRun = true) : rng_(seed), startsRun_(startsRun) {}
  // Called before each frame.
  void Tick(Engine& engine);
  const std::string& activity() const { return activity_; }
  int jumps() const { return jumps_; }
  int doubleRuns() const { return doubleRuns_; }
  double secondsSwimming() const { return swimming_; }
  int kills() const { return kills_; }
  int casts() const { return casts_; }
  int meals() const { return meals_; }
  int drinks() const { return drinks_; }
  // Why and when the creature died ("" while alive): "health", "hunger", "water" or "time".
  const std::string& causeOfDeath() const { return deaths_.causeOfDeath(); }
  double deathAt() const { return deaths_.deathAt(); }
  const DeathWatch& deaths() const { return deaths_; }

 private:
  enum class Goal { kWander, kRun, kDoubleRun, kToWater, kTurn };
  // What it looks at, gathered once per tick from the engine's lists (storage kept between ticks).
  struct Sight {
    std::vector<Enemy*> enemies;
    std::vector<Food*> food;
    std::vector<Mushroom*> mushrooms;
    std::vector<SurpriseObject*> boxes;
    std::vector<Ref<GameObject>> water;  // the scenery's water, gathered again after a scene load
    int waterScene = -1;
  };
  void Look(Engine& engine);
  void Drive(HxPlayer& player);
  void ChooseGoal(HxPlayer& player);
  Vector3 NearestWater(Vector3 from) const;
  Enemy* NearestLivingEnemy(Vector3 from, float within) const;
  void CountKills();
  // Survival first: eat, drink, flee, fight. Returns true when it steered this frame.
  bool Survive(HxPlayer& player);
  void Steer(HxPlayer& player, Vector3 direction, float forward);
  // Casts a spell it holds a charge of through the HUD's button; false when it held none (or chose not to).
  bool CastOwnedSpell(GameUI& hud, HxPlayer& player);
  // Keeps off the world's edge and gets free when stuck; true when it steered this frame.
  bool Unstick(HxPlayer& player);

  SceneRun sceneRun_;
  RunServices* run_ = nullptr;  // this frame's, taken at the start of Tick
  Random rng_;
  bool startsRun_ = true;
  Goal goal_ = Goal::kWander;
  double goalLeft_ = 0.0;
  double sinceProgress_ = 0.0;
  Vector3 lastPosition_;
  Vector3 heading_;
  std::string activity_ = "waiting";
  int jumps_ = 0;
  int doubleRuns_ = 0;
  double swimming_ = 0.0;
  OfflineStart start_;
  DeathWatch deaths_;
  int kills_ = 0;
  int casts_ = 0;
  int meals_ = 0;
  int drinks_ = 0;
  double eating_ = 0.0;     // seconds the eat button has been held
  double drinking_ = 0.0;   // seconds the drink button has been held
  double sinceDrink_ = 1e9;
  double fleeing_ = 0.0;
  double sinceBite_ = 0.0;
  float wobble_ = 0.002f;
  bool wantsToMove_ = false;
  double returning_ = 0.0;
  std::vector<Ref<Enemy>> counted_;  // enemies seen dead
  Sight sight_;
};

}  // namespace wk::app
