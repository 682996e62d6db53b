#pragma once
// The tuning of the normal enemies, one record per kind k (registered at "NormalEnemies/Enemy_k"):
// body, look, role, pace and stats. Health and bite are the template's values; play scales
// them (health × the variant's multiplier once, bite × 1.5 at placement).
#include <vector>

#include "common/constants.h"
#include "platform/math/vector3.h"
#include "platform/render/color.h"

namespace wk::content {

enum class EnemyDeath { kAnimation, kRagdoll, kEffect };

struct EnemySpec {
  int kind = 1;
  const char* name = "";
  Constants::EnemyType type = Constants::kEnemyLand;
  bool canAttack = false;
  bool isSmall = false;
  bool onWaterOnly = false;
  bool canDrown = false;
  EnemyDeath death = EnemyDeath::kAnimation;

  // Body: a box of `body` (width, height, length) standing on legs of `legLength`.
  Vector3 body{0.8f, 0.8f, 1.6f};
  float legLength = 0.6f;
  float headRadius = 0.3f;
  float mass = 50.0f;
  Color bodyColor = Color::gray();
  Color headColor = Color::gray();
  Color legColor = Color::gray();
  Color markerColor = Color::red();

  int speed = 300;  // × step time per step: 300 runs 6 units a second
  int maxHealth = 80;
  int damageValue = 0;
  int rewardValue = 60;

  float runCycleSeconds = 0.7f;
  float attackSeconds = 0.8f;
  float deathSeconds = 1.2f;
};

// Kinds 1..6 in order.
const std::vector<EnemySpec>& EnemySpecs();
const EnemySpec& EnemySpecFor(int kind);  // throws std::out_of_range outside 1..6

}  // namespace wk::content
