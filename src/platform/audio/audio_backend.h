#pragma once
// The mixer interface between the engine and a sound device. The AudioSystem keeps time on the
// main thread whatever the backend; a backend that produces sound gets the frame's voices.
#include "platform/audio/audio_mix_snapshot.h"

namespace wk {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // False for the silent backend: the AudioSystem then builds no snapshots.
  virtual bool producesSound() const = 0;
  // Main thread, once per frame, after LateUpdate. The backend copies what it keeps.
  virtual void Submit(const AudioMixSnapshot& snapshot) = 0;
};

// The default backend (headless runs, tests): no device; playback time still advances.
class SilentAudioBackend : public AudioBackend {
 public:
  bool producesSound() const override { return false; }
  void Submit(const AudioMixSnapshot&) override {}
};

}  // namespace wk
