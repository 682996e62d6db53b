#pragma once
// EnemyTuning: what makes one kind of enemy what it is, apart from an instance's run state. The
// kind's record carries one and the enemy template copies it onto Enemy in one assignment. Play
// never changes it: the health scaled by the variant and the bite scaled at each placement are
// the instance's own (Enemy::MaxHealth, Enemy::DamageValue).
#include "common/constants.h"

namespace wk {

struct EnemyTuning {
  Constants::EnemyType type = Constants::kEnemyLand;   // water or land: where the population places it
  Constants::ExtraType extra = Constants::kExtraNone;  // a special role, reported with its reward
  bool canAttack = false;                              // attacker (chases and bites) rather than prey (flees)
  bool isSmall = false;                                // stands on a longer ground ray, its collider raised
  bool canFly = false;                                 // its model eases to a flying height
  bool attackInAir = false;                            // bites at half its flying height
  bool canDrown = false;                               // sinks when it dies on water
  bool onWaterOnly = false;                            // never stands on terrain
  int speed = 0;         // units per physics step per second: velocity = forward × speed × step time
  int maxHealth = 80;    // before the variant's health multiplier
  int damageValue = 0;   // one bite, before the placement scaling
  int rewardValue = 60;  // points paid on the kill
};

}  // namespace wk
