#pragma once
// A small world for spell tests on the real physics: the enemy fixture's ground, layers and
// enemy templates, a sound manager with short silent clips for the spell sounds, and the creature
// standing at the origin facing +Z with a bite damage of 44 and 1 stamina point. Targets are
// awake wolves held where they stand, with health to spare, so a test reads the damage each one
// took.
#include <functional>

#include "camera_audio/sound_manager.h"
#include "enemies/enemy_fixture.h"
#include "platform/math/vector3.h"

namespace wk::test {

class SpellFixture : public EnemyFixture {
 protected:
  static constexpr int kBiteDamage = 44;
  static constexpr int kTargetHealth = 100000;

  void SetUp() override;

  // Stamina points 1..10 (the stamina stat 10 + 2 per point above 1).
  static void SetStaminaPoints(int points);
  // A wolf held at `at` (awake, so its collider is on) that reads kTargetHealth.
  Enemy* Target(Vector3 at);
  static int DamageTaken(const Enemy* e) { return kTargetHealth - e->health; }
  // Runs until an object with a T appears (the cast's release); null after `seconds`.
  template <typename T>
  T* RunUntilReleased(double seconds = 2.0) {
    T* found = nullptr;
    RunUntil([&] { return (found = engine.FindObjectOfType<T>()) != nullptr; }, seconds);
    return found;
  }
  // Frames until `seconds` of game time have passed since `since` (a Time::time() reading).
  void RunUntilTime(float since, float seconds);

  SoundManager* sounds = nullptr;
};

}  // namespace wk::test
