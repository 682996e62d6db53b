// Invincibility and health: the spells that act on the creature itself, at once.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/render/mesh_renderer.h"
#include "platform/time/time_state.h"
#include "spell_fixture.h"

namespace wk {
namespace {

class InvincibilityTest : public test::SpellFixture {
 protected:
  void SetUp() override {
    SpellFixture::SetUp();
    ASSERT_NE(player->FirstRenderer(), nullptr);
    // Taken before a spell has touched the renderer, so the tests can tell whether the creature
    // gets back this very material and not just a similar one.
    normal = player->FirstRenderer()->sharedMaterial().get();
  }
  Material* Shown() const { return player->FirstRenderer()->material(); }
  // A sound whose source does not exist counts as not playing.
  bool Playing(Sound s) const { return sounds->source(s) && sounds->source(s)->isPlaying(); }
  Material* normal = nullptr;
};

struct DurationCase {
  int staminaPoints;
  float seconds;
};

class InvincibilityDurationTest : public InvincibilityTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(InvincibilityDurationTest, ShieldsTheCreatureForItsTimeAndThenRestoresItsLook) {
  SetStaminaPoints(GetParam().staminaPoints);
  player->ApplyInvincibility();
  // Read in the same frame as the cast, so the waits below are measured from the start of the
  // shield.
  const float castAt = Time::time();
  EXPECT_TRUE(player->isInvincible);
  EXPECT_EQ(Shown(), player->invincibilityMat.get());
  EXPECT_TRUE(Playing(Sound::kInvincibility));

  const float health = Health();
  player->ApplyDamage(30, false, true);
  EXPECT_EQ(Health(), health) << "no damage taken";
  EXPECT_EQ(player->State(), Constants::kPlayerIdle) << "no hit reaction";

  // The end is bracketed: still shielded 0.05 s before the expected time, bare 0.05 s after it.
  // With 1 stamina point that means 3.95 s and 4.05 s.
  RunUntilTime(castAt, GetParam().seconds - 0.05f);
  EXPECT_TRUE(player->isInvincible);
  RunUntilTime(castAt, GetParam().seconds + 0.05f);
  EXPECT_FALSE(player->isInvincible);
  EXPECT_EQ(Shown(), normal);
  // The same 30 points now count in full, which shows that the shield blocked the first hit and
  // not something about the damage call.
  player->ApplyDamage(30, false, false);
  EXPECT_EQ(Health(), health - 30);
}

// Covers both ends of the stamina range: 1 point shields for 4 s, 10 points for 9 s.
INSTANTIATE_TEST_SUITE_P(StaminaPoints, InvincibilityDurationTest,
                         ::testing::Values(DurationCase{1, 4.0f}, DurationCase{10, 9.0f}),
                         [](const ::testing::TestParamInfo<DurationCase>& info) {
                           return "Stamina" + std::to_string(info.param.staminaPoints);
                         });

TEST_F(InvincibilityTest, TheCreatureKeepsRunningWhileItCasts) {
  player->Move({0, 8});
  Seconds(0.5);
  const float speed = body->velocity().z;
  player->ApplyInvincibility();
  Frames(2);
  EXPECT_EQ(player->State(), Constants::kPlayerRunning);
  // Unlike an offensive cast, which halves the velocity, this one must leave it nearly unchanged
  // two frames later.
  EXPECT_NEAR(body->velocity().z, speed, 0.5f);
}

TEST_F(InvincibilityTest, ARenewalKeepsTheRealMaterialAndEndsOnItsOwnTime) {
  player->ApplyInvincibility();
  const float firstAt = Time::time();
  RunUntilTime(firstAt, 2.0f);
  // Renewed 2 s into a 4 s shield, so the first end falls at 4 s and the new one at about 6 s,
  // both counted from the first cast.
  actions->MagicInvincible(4);
  const float renewedAt = Time::time();
  // Past the first end but only about 2.2 s into the renewal. A timer left over from the first
  // cast would have dropped the shield by now.
  RunUntilTime(firstAt, 4.2f);
  EXPECT_TRUE(player->isInvincible) << "the first end no longer applies";
  RunUntilTime(renewedAt, 4.05f);
  EXPECT_FALSE(player->isInvincible);
  // At the renewal the creature was already wearing the shield material. If that had been saved as
  // the look to restore, it would stay on for good.
  EXPECT_EQ(Shown(), normal);
}

TEST_F(InvincibilityTest, TheHealthSpellFillsTheBarWithBothSounds) {
  const float full = Health();
  player->ApplyDamage(40, false, false);
  // Without a real loss of health the refill check below would pass even if the spell did nothing.
  ASSERT_LT(Health(), full);
  player->ApplyHealth();
  EXPECT_EQ(Health(), full);
  EXPECT_TRUE(Playing(Sound::kHealthRecharge));
  bool refillPlaying = false;
  // The refill sound is looked for by its clip among all audio sources, so the check holds
  // whichever object plays it.
  for (AudioSource* s : engine.FindObjectsOfType<AudioSource>()) {
    if (s->clip() == sounds->clip(Sound::kHealthRefill) && s->isPlaying()) refillPlaying = true;
  }
  EXPECT_TRUE(refillPlaying);
  EXPECT_EQ(player->State(), Constants::kPlayerIdle) << "no animation";
}

}  // namespace
}  // namespace wk
