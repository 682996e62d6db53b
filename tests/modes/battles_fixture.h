#pragma once
// A battle on the enemy fixture's flat ground: the scene's battle levels wired to the battles
// mode, short silent battle clips and arena music, a spawn point at the origin, and the menu open
// over the paused world. A reload of the scene (back to the menu, a replay) builds the same
// scene again, with a main camera whose opening move waits when `openingCameraOnReload` is set.
// Four levels:
//   1  two waves: two wolves, then one;
//   2  one wave of eight wolves;
//   3  no waves at all;
//   4  a crocodile (it finds no water to stand on) and a wolf.
#include <memory>
#include <string>
#include <vector>

#include "enemies/enemy_fixture.h"
#include "modes/battles_controller.h"

namespace wk::test {

class BattlesFixture : public EnemyFixture {
 protected:
  using Clip = BattlesController::Clip;

  BattlesFixture();

  // Adds the scene's battle levels (the fixture's four) to the current scene.
  BattlesController* AddBattles();
  // A main camera whose opening move runs until the test ends it (DisableStartingRotation).
  HxCamera* AddOpeningCamera();
  // Starts `level` and lets its first frame run (the creature is placed, wave enemies start).
  void Start(int level);

  std::vector<Enemy*> WaveEnemies() const;
  std::vector<Enemy*> LivingWaveEnemies() const;
  void Kill(Enemy* e) { e->ApplyDamage(1000000, 0); }
  void KillAll();
  // A source plays `clip` now.
  bool Playing(const Clip& clip) const;
  std::string CountdownShown() const;
  // Presses a control of the menu by its path under the menu root.
  void Press(const std::string& path);
  // The battles page's button of `level`.
  void PressLevel(int level);

  bool openingCameraOnReload = false;
  BattlesController* battles = nullptr;
  Clip incoming, outOfTime, won, lost;
  std::shared_ptr<AudioClip> arenaMusic;
};

}  // namespace wk::test
