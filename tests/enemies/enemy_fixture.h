#pragma once
// A small world for enemy tests on the real physics: the player fixture's HUD, game flow
// controller and creature templates, the game's layers, short silent enemy clips, the six
// enemy templates, a flat ground tagged "Terrain" and an enemy population (not started) with
// its sensing volume, wired to the game flow controller.
#include <vector>

#include "content/enemies/enemy_specs.h"
#include "enemies/enemy.h"
#include "enemies/enemy_actions.h"
#include "enemies/enemy_generator.h"
#include "enemies/player_sensing_volume.h"
#include "platform/physics/rigidbody.h"
#include "support/player_fixture.h"

namespace wk::test {

class EnemyFixture : public PlayerFixture {
 protected:
  static constexpr int kWolf = 2;  // attacker: health 80, bite 7, reward 60
  static constexpr int kDeer = 1;  // prey
  static constexpr int kCroc = 5;  // water-only attacker
  static constexpr int kPlacementMask = (1 << 0) | (1 << 4) | (1 << 9);

  EnemyFixture();

  // An instance of enemy `kind` set up as the pool does (Reset, frozen, inactive), not placed.
  Enemy* Pooled(int kind);
  // A pooled enemy placed above `at` (dropped onto whatever is below by its own Init). Counted
  // in the population when `counted`, as a placement pass does.
  Enemy* Place(int kind, Vector3 at, bool counted = true);
  // Placed and woken as if its renderer had come into view.
  Enemy* PlaceAwake(int kind, Vector3 at, bool counted = true);
  // The creature at `at`, able to move (its camera move is over).
  HxPlayer* Creature(Vector3 at);
  // A lake surface: a slab tagged "Water" on the water layer, with a Water component.
  GameObject* Lake(Vector3 centre, float size);

  GameObject* ground = nullptr;
  EnemyGenerator* generator = nullptr;
  PlayerSensingVolume* sensing = nullptr;
};

}  // namespace wk::test
