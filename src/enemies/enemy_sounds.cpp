// Enemy: the bite, death and roar sound players and the sound-effect volume they follow.
#include "camera_audio/sound_manager.h"
#include "enemies/enemy.h"
#include "gameflow/game_controller.h"
#include "persistence/controller.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/engine.h"

namespace wk {

namespace {
constexpr float kHearingDistance = 80.0f;  // linear roll-off to silence
}

// Adds a new audio component to the enemy at each call, so callers must check the clip and decide
// whether to keep or destroy the result. Volume starts at the current effects setting.
AudioSource* Enemy::NewSoundPlayer(const Clip& clip) {
  auto* source = gameObject().AddComponent<AudioSource>();
  source->set_clip(clip);
  source->playOnAwake = false;
  source->loop = false;
  source->rolloffMode = AudioRolloffMode::kLinear;
  source->set_spatialBlend(1.0f);
  source->set_maxDistance(kHearingDistance);
  source->set_volume(Controller::GetSFXValue());
  return source;
}

void Enemy::SetupSoundPlayers() {
  // Each player is made once, and only if its clip exists, so repeating the call adds nothing.
  if (attackClip && !attackSource_) attackSource_ = Ref<AudioSource>(NewSoundPlayer(attackClip));
  if (deathClip && !deathSource_) deathSource_ = Ref<AudioSource>(NewSoundPlayer(deathClip));
}

// Reaches the two stored players only; a roar keeps the volume it was created with.
void Enemy::ApplyVolume(float volume) {
  if (attackSource_) attackSource_->set_volume(volume);
  if (deathSource_) deathSource_->set_volume(volume);
}

void Enemy::ListenToVolume() {
  // A second subscription would overwrite the first token, which could then no longer be removed.
  if (!run || !run->sounds || volumeSource_) return;
  volumeSource_ = run->sounds;
  // The handler holds a bare pointer to this enemy, so StopListeningToVolume must run before the
  // enemy goes away.
  volumeToken_ = volumeSource_->AdjustVolume.Add([this](float v) { ApplyVolume(v); });
}

void Enemy::StopListeningToVolume() {
  if (SoundManager* s = volumeSource_.get()) s->AdjustVolume.Remove(volumeToken_);
  volumeSource_.Reset();
  volumeToken_ = 0;
}

void Enemy::PlayBiteSound() {
  if (attackSource_) attackSource_->Play();
}

void Enemy::PlayBeginAttackSound() {
  if (isBeginAttackSoundPlayed) return;
  // Set before the clip check, so an enemy without a roar clip also uses up its one chance.
  isBeginAttackSoundPlayed = true;
  if (!attackBeginClip) return;
  AudioSource* roar = NewSoundPlayer(attackBeginClip);
  roar->Play();
  // The delay equals the clip's length, so the temporary player goes once the roar has ended.
  Destroy(roar, static_cast<float>(attackBeginClip->length()));
}

}  // namespace wk
