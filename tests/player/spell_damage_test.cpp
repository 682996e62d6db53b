// What each spell costs an enemy in front of the creature, for a bite damage of 44 and 1 or 10
// stamina points: cast from the HUD operation, released at the model's throw event, applied
// through the offline controller.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "spell_fixture.h"

namespace wk {
namespace {

struct DamageCase {
  std::string name;
  std::function<void(HxPlayer&)> cast;  // the HUD operation
  int staminaPoints;
  int expected;  // taken by the wolf 8 units ahead
};

using SpellTest = test::SpellFixture;

class SpellDamageTest : public test::SpellFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SpellDamageTest, TheEnemyAheadTakesTheSpellsDamageOnce) {
  const DamageCase& c = GetParam();
  SetStaminaPoints(c.staminaPoints);
  Enemy* wolf = Target({0, 0, 8});
  c.cast(*player);
  Seconds(4.0);  // every spell has landed; a ball has exploded and dealt its blast
  EXPECT_EQ(DamageTaken(wolf), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Spells, SpellDamageTest,
    ::testing::Values(DamageCase{"Fireball", [](HxPlayer& p) { p.ThrowFireball(); }, 1, 44},
                      DamageCase{"IceBall", [](HxPlayer& p) { p.ThrowIceBall(); }, 1, 44},
                      DamageCase{"Lightning", [](HxPlayer& p) { p.ApplyThunderbolt(); }, 1, 22},
                      DamageCase{"Plasma", [](HxPlayer& p) { p.ApplyPlasma(); }, 1, 88},
                      DamageCase{"Poison", [](HxPlayer& p) { p.ApplyPoison(); }, 1, 176},
                      // Only the middle shot of the fan is in line with the wolf.
                      DamageCase{"Super", [](HxPlayer& p) { p.ApplySuper(); }, 1, 264},
                      DamageCase{"FireballStamina10", [](HxPlayer& p) { p.ThrowFireball(); }, 10, 440},
                      DamageCase{"LightningStamina10", [](HxPlayer& p) { p.ApplyThunderbolt(); }, 10, 220},
                      DamageCase{"PlasmaStamina10", [](HxPlayer& p) { p.ApplyPlasma(); }, 10, 88}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST_F(SpellTest, LightningDamageTruncatesTheQuarter) {
  // 45 × 1 × 0.25 = 11.25: 11, twice over.
  player->damageValue = 45;
  Enemy* wolf = Target({0, 0, 8});
  player->ApplyThunderbolt();
  Seconds(1.5);
  EXPECT_EQ(DamageTaken(wolf), 22);
}

}  // namespace
}  // namespace wk
