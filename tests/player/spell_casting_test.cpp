// The casting opening every offensive spell shares, and spells cast close together.
#include <gtest/gtest.h>

#include "player/magic_ball.h"
#include "player/shoot_particle_effect.h"
#include "spell_fixture.h"

namespace wk {
namespace {

using CastingTest = test::SpellFixture;

TEST_F(CastingTest, ACastStopsTheRunningCreatureAndPlaysTheAttack) {
  player->Move({0, 8});
  Seconds(0.5);
  // Makes sure the creature is near its full speed of 8, or the halving check below could pass on
  // a slow start.
  ASSERT_GT(body->velocity().z, 7.0f);
  player->ApplyPoison();
  EXPECT_EQ(player->State(), Constants::kPlayerAttacking);
  // Half of 8 is 4, so the bound of 4.5 leaves some room while still ruling out an unchanged
  // speed.
  EXPECT_LT(body->velocity().z, 4.5f) << "the velocity was halved";
  EXPECT_FALSE(player->movementLoopSource()->isPlaying());
  EXPECT_TRUE(RunUntil([&] { return AnimatorState() == "Attack"; }, 0.5));
  ASSERT_NE(RunUntilReleased<ShootParticleEffect>(), nullptr);
  EXPECT_TRUE(RunUntil([&] { return player->State() == Constants::kPlayerIdle; }, 0.1));
}

TEST_F(CastingTest, TwoSpellsCastBeforeTheThrowAreBothReleased) {
  player->ThrowFireball();
  player->ApplyPlasma();
  ASSERT_NE(RunUntilReleased<ShootParticleEffect>(), nullptr);
  // The fireball was cast first, and its ball must still exist in the frame where the plasma shot
  // appears.
  EXPECT_NE(engine.FindObjectOfType<MagicBall>(), nullptr);
}

TEST_F(CastingTest, AShotInFlightKeepsItsDamageWhenTheNextSpellIsCast) {
  Enemy* wolf = Target({0, 0, 7});
  player->ApplyPlasma();
  ASSERT_NE(RunUntilReleased<ShootParticleEffect>(), nullptr);
  player->ApplyPoison();  // while the plasma shot still flies
  // Proves that the plasma shot had not landed when the poison was cast; otherwise the total would
  // say nothing about a shot in flight.
  ASSERT_EQ(DamageTaken(wolf), 0);
  Seconds(2.0);
  // Plasma gives 2 × 44 = 88 and poison 4 × 44 = 176, 264 together. Had the second cast
  // overwritten the first shot's damage, the sum would be 352.
  EXPECT_EQ(DamageTaken(wolf), 2 * kBiteDamage + 4 * kBiteDamage);
}

}  // namespace
}  // namespace wk
