/*
 * Awake builds a looping audio source that stays silent until PlayBurnSound gives it the clip.
 */
#include "world/lava_burn.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"

namespace wk {

void LavaBurn::Awake() {
  AudioSource* s = gameObject().AddComponent<AudioSource>();
  s->playOnAwake = false;
  s->loop = true;
  s->rolloffMode = AudioRolloffMode::kLinear;
  source_ = Ref<AudioSource>(s);
}

void LavaBurn::PlayBurnSound(float volume) {
  if (!source_ || !burnClip) return;
  if (source_->clip() != burnClip) source_->set_clip(burnClip);
  source_->set_volume(volume);
  // Repeated calls during contact update the volume but do not restart a hiss already playing.
  if (!source_->isPlaying()) source_->Play();
}

void LavaBurn::StopBurnSound() {
  if (source_ && source_->isPlaying()) source_->Stop();
}

}  // namespace wk
