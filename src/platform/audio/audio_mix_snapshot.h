#pragma once
// What the main thread hands the sound device each frame: every voice sounding now and where
// the listener is. Fixed capacity, so that a device can copy it without allocating.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_rolloff.h"
#include "platform/math/vector3.h"

namespace wk {

inline constexpr int kMaxMixVoices = 128;

struct AudioVoice {
  // Changes whenever playback (re)starts or jumps; a device keeps its own read position for an
  // id it already plays and starts a new id at `time`.
  uint64_t id = 0;
  std::shared_ptr<const AudioClip> clip;
  double time = 0.0;    // clip seconds reached on the main thread
  float volume = 1.0f;  // source volume × one-shot scale; 0 when muted
  float pitch = 1.0f;
  bool loop = false;
  float spatialBlend = 0.0f;
  AudioRolloffMode rolloffMode = AudioRolloffMode::kLogarithmic;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  Vector3 position;
};

struct AudioListenerPose {
  bool present = false;  // without a listener nothing is heard
  Vector3 position;
  Vector3 right{1.0f, 0.0f, 0.0f};
};

struct AudioMixSnapshot {
  uint64_t sequence = 0;  // one more per frame submitted
  AudioListenerPose listener;
  float masterVolume = 1.0f;
  int voiceCount = 0;
  int droppedVoices = 0;  // voices beyond the capacity, left out this frame
  std::array<AudioVoice, kMaxMixVoices> voices;
};

}  // namespace wk
