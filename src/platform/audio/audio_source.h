#pragma once
// AudioSource: plays clips from the object it sits on.
//
// Time. Playback follows unscaled frame time: sounds keep playing at time scale 0 (menus and
// pause screens run there with their music); whoever wants a sound held pauses it. The
// AudioSystem advances every playing source at the start of each frame by that frame's
// unscaled time × pitch, so a clip started during a frame begins counting with the next one.
// A clip that does not loop stops being played once its length has passed (length / pitch of
// real time) and its time returns to 0; a looping clip wraps round.
//
// isPlaying is about the main clip: one-shots (PlayOneShot) sound beside it on their own, do
// not change `clip`, `time` or isPlaying, and are stopped and paused with the source.
//
// A source plays only while it is active and enabled: Play on a disabled source, or one on an
// inactive object, does nothing; disabling a source stops it. Play while a build batch holds
// the new object back waits until it is enabled. With playOnAwake the clip starts each time
// the source becomes enabled. Settings are clamped as they are set: volume and spatial blend
// to 0 … 1, pitch to 0 … 3, minDistance to 0 or above, maxDistance to minDistance or above.
//
//   auto* s = go->AddComponent<AudioSource>();
//   s->playOnAwake = false;
//   s->set_clip(engine.resources().Load<AudioClip>("Sounds/Player-Jump"));
//   s->rolloffMode = AudioRolloffMode::kLinear;
//   s->set_volume(sfxVolume);
//   s->Play();
//   if (!s->isPlaying()) ...
#include <array>
#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_rolloff.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace wk {

class AudioSystem;

class AudioSource : public Component {
 public:
  static constexpr int kMaxOneShots = 8;  // a ninth replaces the one that has played longest

  bool loop = false;
  bool mute = false;         // keeps playing, silently
  bool playOnAwake = true;
  AudioRolloffMode rolloffMode = AudioRolloffMode::kLogarithmic;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Putting in another clip stops the current one.
  void set_clip(std::shared_ptr<const AudioClip> clip);
  float volume() const { return volume_; }
  void set_volume(float v);
  float pitch() const { return pitch_; }
  void set_pitch(float p);
  float spatialBlend() const { return spatialBlend_; }  // 0 flat, 1 fully positioned
  void set_spatialBlend(float b);
  float minDistance() const { return minDistance_; }
  void set_minDistance(float d);
  float maxDistance() const { return maxDistance_; }
  void set_maxDistance(float d);

  void Play();      // from the start, also when already playing
  void Stop();      // rewinds; stops the one-shots too
  void Pause();     // keeps the place; isPlaying reads false
  void UnPause();
  bool isPlaying() const { return playing_ && !paused_; }
  float time() const { return static_cast<float>(time_); }  // seconds into the clip
  void set_time(float seconds);                               // clamped into the clip

  // Plays `clip` once beside the main clip, at volume × volumeScale.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  int oneShotCount() const { return oneShotCount_; }

  // A fully positioned sound at `position` on a new object ("One shot audio"), which the
  // AudioSystem destroys once the clip has played.
  static void PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vector3 position, float volume = 1.0f);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    double time = 0.0;
    float scale = 1.0f;
    uint64_t id = 0;
  };

  bool CanPlay() const;
  bool WaitingForBatch() const;
  void Advance(double unscaledDt);  // the AudioSystem, at frame begin
  bool finishedOneShotObject() const { return destroyWhenDone_ && !playing_ && oneShotCount_ == 0; }

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float spatialBlend_ = 0.0f;
  float minDistance_ = 1.0f;
  float maxDistance_ = 500.0f;
  bool playing_ = false;
  bool paused_ = false;
  bool playPending_ = false;  // Play while a build batch held the object back
  bool destroyWhenDone_ = false;
  double time_ = 0.0;
  uint64_t voiceId_ = 0;
  std::array<OneShot, kMaxOneShots> oneShots_;
  int oneShotCount_ = 0;
};

}  // namespace wk
