#pragma once
// The tuning of the normal enemies, one record per kind k (registered at "NormalEnemies/Enemy_k"):
// role and stats (the enemy's tuning), body, look and pace. Health and bite are the template's values; play scales
// them (health × the variant's multiplier once, bite × 1.5 at placement).
#include <vector>

#include "common/constants.h"
#include "enemies/enemy_tuning.h"
#include "platform/math/vector3.h"
#include "platform/render/color.h"

namespace wk::content {

enum class EnemyDeath { kAnimation, kRagdoll, kEffect };

struct EnemySpec {
  int kind = 1;
  const char* name = "";
  EnemyTuning tuning;  // copied onto the enemy as it stands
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

  float runCycleSeconds = 0.7f;
  float attackSeconds = 0.8f;
  float deathSeconds = 1.2f;
};

// Kinds 1..6 in order.
const std::vector<EnemySpec>& EnemySpecs();
const EnemySpec& EnemySpecFor(int kind);  // throws std::out_of_range outside 1..6

}  // namespace wk::content
