/*
 * Builds the world the spell tests share and the helpers that place targets and pass time. SetUp
 * registers the sound manager with the run before it makes the creature, then lets it settle and
 * checks the bite damage on which the expected numbers rest. Damage is later read as the drop from
 * the health Target assigns.
 */
#include "spell_fixture.h"

#include <vector>

#include "persistence/controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/time/time_state.h"

namespace wk::test {
namespace {

std::shared_ptr<AudioClip> Silent(const char* name) {
  return AudioClip::Create(name, 1000, 1, std::vector<float>(1500));
}

}  // namespace

void SpellFixture::SetUp() {
  GameObject* host = engine.CreateGameObject("SoundManager");
  sounds = host->AddComponent<SoundManager>();
  sounds->clip(Sound::kInvincibility) = Silent("Invincibility");
  sounds->clip(Sound::kHealthRecharge) = Silent("HealthRecharge");
  sounds->clip(Sound::kHealthRefill) = Silent("HealthRefill");
  run->sounds = Ref<SoundManager>(sounds);
  SetStaminaPoints(1);
  ASSERT_NE(Creature({0, 0, 0}), nullptr);
  Seconds(0.3);  // settled on the ground
  ASSERT_EQ(player->DamageValue(), kBiteDamage);
}

// One point gives a stat of 10, ten points give 10 + 2 × 9 = 28.
void SpellFixture::SetStaminaPoints(int points) { Controller::SetStamina(10 + 2 * (points - 1)); }

Enemy* SpellFixture::Target(Vector3 at) {
  Enemy* e = PlaceAwake(kWolf, at, false);
  e->StopIdleMovement(false);
  e->Stop();  // held where it stands
  // Set last, replacing whatever health the template gave, because DamageTaken subtracts from this
  // exact value.
  e->health = kTargetHealth;
  return e;
}

// The clock is checked before each frame, so the wait ends on the first frame at or past the mark
// and can overshoot by part of a frame.
void SpellFixture::RunUntilTime(float since, float seconds) {
  while (Time::time() - since < seconds) Frames(1);
}

}  // namespace wk::test
