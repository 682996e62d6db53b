/*
 * Holds the table of enemy kinds and the checked way to look one up. The table is built on first
 * use and then shared, so callers read the same records for as long as the program runs. The
 * records drive other code: the type decides whether the animator gets a Swim state, and the way
 * of dying decides whether it gets a Dead state.
 */
#include "content/enemies/enemy_specs.h"

#include <stdexcept>
#include <string>

namespace wk::content {
namespace {

// Fields a record does not name keep the defaults of their struct; the wolf, for example, sets no
// marker colour. Designated initialisers must follow the order in which the fields are declared,
// so put a new field in its declared place.
std::vector<EnemySpec> BuildSpecs() {
  using C = Color;
  using T = EnemyTuning;
  constexpr auto kLand = Constants::kEnemyLand;
  constexpr auto kWater = Constants::kEnemyWater;
  // Sized up front because the records are assigned by index. A seventh kind needs a larger size
  // here, and writing past the end would be undefined behaviour. Each record's kind must equal its
  // index plus one, since the lookup goes by position and does not compare the field.
  std::vector<EnemySpec> s(6);
  // 1: a deer — quick land prey that sinks when killed in water.
  s[0] = {
      .kind = 1,
      .name = "Deer",
      .tuning = T{.type = kLand, .canDrown = true, .speed = 550, .maxHealth = 60, .damageValue = 0, .rewardValue = 50},
      .body = {0.7f, 0.8f, 1.7f},
      .legLength = 0.9f,
      .headRadius = 0.28f,
      .mass = 60.0f,
      .bodyColor = C(0.62f, 0.42f, 0.24f),
      .headColor = C(0.55f, 0.37f, 0.2f),
      .legColor = C(0.35f, 0.25f, 0.15f),
      .markerColor = C(0.3f, 0.9f, 0.3f),
      .runCycleSeconds = 0.55f};
  // 2: a wolf — the common attacker; falls as a ragdoll.
  s[1] = {
      .kind = 2,
      .name = "Wolf",
      .tuning = T{.type = kLand, .canAttack = true, .speed = 480, .maxHealth = 80, .damageValue = 7, .rewardValue = 60},
      .death = EnemyDeath::kRagdoll,
      .body = {0.55f, 0.6f, 1.4f},
      .legLength = 0.5f,
      .headRadius = 0.26f,
      .mass = 45.0f,
      .bodyColor = C(0.45f, 0.45f, 0.48f),
      .headColor = C(0.38f, 0.38f, 0.4f),
      .legColor = C(0.3f, 0.3f, 0.32f),
      .runCycleSeconds = 0.6f,
      .attackSeconds = 0.7f};
  // 3: a boar — slow, tough attacker.
  s[2] = {.kind = 3,
          .name = "Boar",
          .tuning =
              T{.type = kLand, .canAttack = true, .speed = 380, .maxHealth = 120, .damageValue = 12, .rewardValue = 90},
          .body = {0.9f, 0.8f, 1.5f},
          .legLength = 0.35f,
          .headRadius = 0.34f,
          .mass = 80.0f,
          .bodyColor = C(0.3f, 0.2f, 0.14f),
          .headColor = C(0.26f, 0.17f, 0.12f),
          .legColor = C(0.2f, 0.14f, 0.1f),
          .runCycleSeconds = 0.75f,
          .attackSeconds = 0.9f};
  // 4: a hare — small prey that vanishes in a puff.
  s[3] = {
      .kind = 4,
      .name = "Hare",
      .tuning = T{.type = kLand, .isSmall = true, .speed = 600, .maxHealth = 30, .damageValue = 0, .rewardValue = 20},
      .death = EnemyDeath::kEffect,
      .body = {0.3f, 0.32f, 0.5f},
      .legLength = 0.14f,
      .headRadius = 0.13f,
      .mass = 5.0f,
      .bodyColor = C(0.85f, 0.82f, 0.76f),
      .headColor = C(0.9f, 0.88f, 0.82f),
      .legColor = C(0.8f, 0.76f, 0.7f),
      .markerColor = C(0.3f, 0.9f, 0.3f),
      .runCycleSeconds = 0.4f};
  // 5: a crocodile — a water attacker that never leaves the lake.
  s[4] = {.kind = 5,
          .name = "Crocodile",
          .tuning = T{.type = kWater,
                      .canAttack = true,
                      .onWaterOnly = true,
                      .speed = 350,
                      .maxHealth = 150,
                      .damageValue = 16,
                      .rewardValue = 120},
          .body = {0.9f, 0.45f, 3.0f},
          .legLength = 0.2f,
          .headRadius = 0.3f,
          .mass = 120.0f,
          .bodyColor = C(0.22f, 0.38f, 0.2f),
          .headColor = C(0.2f, 0.34f, 0.18f),
          .legColor = C(0.18f, 0.3f, 0.16f),
          .runCycleSeconds = 0.9f,
          .attackSeconds = 1.0f};
  // 6: a turtle — slow water prey.
  s[5] = {
      .kind = 6,
      .name = "Turtle",
      .tuning =
          T{.type = kWater, .onWaterOnly = true, .speed = 200, .maxHealth = 50, .damageValue = 0, .rewardValue = 40},
      .body = {1.0f, 0.4f, 1.2f},
      .legLength = 0.15f,
      .headRadius = 0.2f,
      .mass = 40.0f,
      .bodyColor = C(0.3f, 0.45f, 0.35f),
      .headColor = C(0.5f, 0.6f, 0.4f),
      .legColor = C(0.45f, 0.55f, 0.38f),
      .markerColor = C(0.3f, 0.9f, 0.3f),
      .runCycleSeconds = 1.1f};
  return s;
}

}  // namespace

// The local static is set up once, on the first call, even if several threads arrive together.
// Returning a reference avoids copying the records, and it stays valid until the program shuts
// down.
const std::vector<EnemySpec>& EnemySpecs() {
  static const std::vector<EnemySpec> records = BuildSpecs();
  return records;
}

// Takes the kind as counted from 1: kind 6 gives the last record, at index 5, while 0 and 7 both
// throw.
const EnemySpec& EnemySpecFor(int kind) {
  // Testing for values below 1 first matters for the cast further down, where a negative number
  // would turn into a huge index. The upper limit comes from the table itself, so it follows when
  // kinds are added.
  if (kind < 1 || kind > static_cast<int>(EnemySpecs().size())) {
    throw std::out_of_range("no enemy kind " + std::to_string(kind));
  }
  return EnemySpecs()[static_cast<size_t>(kind - 1)];
}

}  // namespace wk::content
