#pragma once
// SoundManager: the one audio service of a scene. It owns the background music and the
// interface and event sounds, plays every sound role of the role table (sound_roles.h) through
// Play(Sound), and tells every component that plays its own sounds when the sound-effects volume
// changes (AdjustVolume).
//
// Every source it makes sits on the main camera (the object tagged "MainCamera"; without one, on
// the manager's own object), flat (not positioned), with linear roll-off. At Start it loads the
// menu music and the call clips ("Sounds/Call", ordered by the number after "Player-Call-Sound_")
// when they are registered, builds its long-lived sources at the stored volumes, and plays the
// menu music. The other clips are set by the scene (content::WireSoundManager does it from the
// registered clips); a missing clip or a missing source skips the sound.
//
//   auto* sounds = go->AddComponent<SoundManager>();
//   sounds->clip(Sound::kLevelUp) = resources.Load<AudioClip>(SoundPath(Sound::kLevelUp));
//   ...
//   sounds->Play(Sound::kLevelUp);            // a temporary source, gone after the clip's length
//   auto token = sounds->AdjustVolume.Add([this](float v) { mySource->set_volume(v); });
//   sounds->AdjustVolume.Remove(token);      // at teardown
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "camera_audio/sound_roles.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/events/event.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace wk {

class GameObject;

class SoundManager : public Behaviour {
 public:
  using Clip = std::shared_ptr<const AudioClip>;
  // A listener of AdjustVolume: receives the new sound-effects volume.
  using SoundDelegate = std::function<void(float)>;

  static constexpr const char* kCallClipsFolder = "Sounds/Call";
  static constexpr const char* kCallClipPrefix = "Player-Call-Sound_";
  static constexpr const char* kMainCameraTag = "MainCamera";
  static constexpr float kWinSoundLoops = 3.0f;  // the game-won jingle plays three times over

  // The long-lived sources: one per kSource and kLoopingSource role, the background source and
  // the call source.
  static constexpr size_t kLongLivedSourceCount = [] {
    size_t n = 2;
    for (const SoundRole& r : kSoundRoles) n += r.play == SoundPlay::kSource || r.play == SoundPlay::kLoopingSource;
    return n;
  }();

  // ---- Clips: one per role, and the numbered ones
  Clip& clip(Sound s) { return clips_[static_cast<size_t>(s)]; }
  const Clip& clip(Sound s) const { return clips_[static_cast<size_t>(s)]; }
  std::vector<Clip> dayBackgroundClips;
  std::vector<Clip> callClips;

  // ---- Sources and state
  // Scene-set sources that belong to the music group (volume, mute).
  std::vector<Ref<AudioSource>> extraBackgroundSources;
  bool isDay = true;

  // Raised by ApplyVolume with the sound-effects volume.
  Event<float> AdjustVolume;

  const OperationTable& Operations() const override;

  // ---- Sources
  // A new source on the main camera: the clip, not playing on awake, linear roll-off, no loop,
  // the volume. nullptr when there is no object to put it on.
  AudioSource* GetAudioSource(Clip clip, float volume);
  // Plays the clip once on a new source at the sound-effects volume; the source is destroyed
  // after the clip's length. nullptr (and nothing played) without a clip.
  AudioSource* PlayTempSource(Clip clip);
  // A role's long-lived source (kSource and kLoopingSource roles); nullptr before Start.
  AudioSource* source(Sound which) const;
  AudioSource* backgroundSource() const { return background_.get(); }
  AudioSource* callSource() const { return call_.get(); }
  AudioSource* winSource() const { return winSource_.get(); }
  // The long-lived sources in the order they were built (empty before Start).
  std::vector<AudioSource*> LongLivedSources() const;

  // ---- Roles
  // Plays the role as its row says; a role without a clip, or before Start a role on a
  // long-lived source, plays nothing. kMusic roles replace the background clip; kCallSource puts
  // its clip on the call source first (the call source keeps its clip when the role has none).
  void Play(Sound sound);

  // ---- Volume
  void ApplyVolume();
  void AdjustBackgroundVolume(float v);
  void MuteBackgroundSource(bool mute);

  // ---- Music
  void SetIsDayTime(bool day) { isDay = day; }
  // By day the next day track (the stored index names this run's and the next is stored), by
  // night the night music.
  void PlayGameBackgroundSound();
  void StopBackgroundMusic();

  // ---- Roles with something of their own
  void StopDrinkSound();
  // Puts `clip` on the task source first when one is given.
  void PlayTaskSound(Clip clip = nullptr);
  // The game-won jingle: looping, stopped after three passes.
  void StopWinSound();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  GameObject* AudioHost();
  void LoadResourceClips();
  void CreateLongLivedSources();
  void PlayBackgroundClip(const Clip& clip);
  void PlayCall(const Clip& clip);
  void PlayGameWon(const Clip& clip);
  template <typename F>
  void ForEachBackgroundSource(F&& f);

  std::array<Clip, kSoundCount> clips_;
  Ref<GameObject> audioHost_;
  std::array<Ref<AudioSource>, kSoundCount> sources_;
  std::vector<Ref<AudioSource>> built_;  // every long-lived source, in the order built
  Ref<AudioSource> background_;
  Ref<AudioSource> call_;
  Ref<AudioSource> winSource_;
};

}  // namespace wk
