#pragma once
// AudioMixer: turns a frame's AudioMixSnapshot into interleaved stereo float samples. It runs on
// the sound device's callback thread, so it never allocates: read positions live in fixed
// tables, and clips are only read through the snapshot's pointers.
//
// Per voice: gain = master × volume × (1 + (roll-off(distance) − 1) × spatialBlend), and a pan
// of spatialBlend × (direction to the source · listener's right), applied as a balance (left
// × min(1, 1 − pan), right × min(1, 1 + pan)), so a flat sound is at full level on both sides.
// The clip is read at pitch × clip rate / output rate frames per output frame, linearly
// interpolated, wrapping round when it loops and ending at its last frame when it does not.
// A voice id the mixer already plays keeps its own read position; a new id starts at the
// voice's time. Without a listener everything is silent (read positions still move on). The
// sum is clipped to -1 … 1.
#include <array>
#include <cstdint>

#include "platform/audio/audio_mix_snapshot.h"

namespace wk {

struct StereoGains {
  float left = 0.0f;
  float right = 0.0f;
};

StereoGains VoiceGains(const AudioVoice& voice, const AudioListenerPose& listener, float masterVolume);

class AudioMixer {
 public:
  explicit AudioMixer(int outputRate);

  // Replaces `out` (2 × frames floats) with the mix of the snapshot's voices.
  void Mix(const AudioMixSnapshot& snapshot, float* out, int frames);

  int outputRate() const { return outputRate_; }
  int trackedVoices() const { return count_; }

 private:
  struct Cursor {
    uint64_t id = 0;
    double frame = 0.0;  // read position in clip frames
    bool finished = false;
  };
  Cursor CursorFor(const AudioVoice& voice) const;
  void MixVoice(const AudioVoice& voice, StereoGains gains, Cursor& cursor, float* out, int frames) const;

  int outputRate_;
  std::array<Cursor, kMaxMixVoices> cursors_{};
  std::array<Cursor, kMaxMixVoices> next_{};
  int count_ = 0;
};

}  // namespace wk
