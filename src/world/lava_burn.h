#pragma once
// LavaBurn: the hiss of lava under a creature's feet. It sits in a lava object's children; the
// creature starts it on contact with the lava and stops it when it steps off.
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"

namespace wk {

class AudioSource;

class LavaBurn : public Behaviour {
 public:
  std::shared_ptr<const AudioClip> burnClip;  // set by the scene; without it nothing sounds

  void PlayBurnSound(float volume);
  void StopBurnSound();
  AudioSource* source() const { return source_.get(); }

 protected:
  void Awake() override;

 private:
  Ref<AudioSource> source_;
};

}  // namespace wk
