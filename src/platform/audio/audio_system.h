#pragma once
// AudioSystem: the engine system that keeps every source's playback time and feeds the sound
// device. At the start of each frame it advances the playing sources by the frame's unscaled
// time (see audio_source.h) and destroys finished PlayClipAtPoint objects; after LateUpdate,
// when the backend produces sound, it builds the frame's AudioMixSnapshot (playing, unpaused
// voices of active sources, and the heard listener) and submits it. The backend is silent
// until the host installs a device. Sources and listeners add themselves while enabled; the
// first one creates the system if the host has not.
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_mix_snapshot.h"
#include "platform/scene/engine_system.h"
#include "platform/scene/object.h"

namespace wk {

class AudioListener;
class AudioSource;
class Engine;

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  static AudioSystem& Ensure(Engine& engine);

  // nullptr puts the silent backend back.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  float masterVolume() const { return masterVolume_; }
  void set_masterVolume(float v);  // clamped to 0 … 1

  AudioListener* activeListener() const;
  const AudioMixSnapshot& lastSnapshot() const { return snapshot_; }  // empty with the silent backend

  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void Add(AudioListener& listener);
  void Remove(AudioListener& listener);

  void OnFrameBegin() override;
  void OnLateFrame() override;

 private:
  void BuildSnapshot();

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  float masterVolume_ = 1.0f;
  std::vector<Ref<AudioSource>> sources_;
  std::vector<Ref<AudioListener>> listeners_;  // in the order enabled
  std::vector<Ref<AudioSource>> pass_;         // reused snapshot of sources_
  AudioMixSnapshot snapshot_;
};

}  // namespace wk
