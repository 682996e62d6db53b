// SoundManager: sources, roles, volumes, music and the game-won jingle.
#include "camera_audio/sound_manager.h"

#include "persistence/controller.h"
#include "platform/audio/clip_order.h"
#include "platform/scene/engine.h"

namespace wk {

// ---- Sources ---------------------------------------------------------------------------------

GameObject* SoundManager::AudioHost() {
  // The host is looked up on first use and cached, then looked up again once it is gone or being
  // destroyed, so later sources do not land on a dying camera.
  if (!audioHost_ || audioHost_->IsDestroying()) {
    GameObject* camera = engine().FindWithTag(kMainCameraTag);
    audioHost_ = camera ? camera : &gameObject();
  }
  return audioHost_.get();
}

AudioSource* SoundManager::GetAudioSource(Clip clip, float volume) {
  GameObject* host = AudioHost();
  // Checked again because the object just found, or the manager's own, may itself be on its way
  // out.
  if (!host || host->IsDestroying()) return nullptr;
  auto* s = host->AddComponent<AudioSource>();
  s->playOnAwake = false;
  s->loop = false;
  s->rolloffMode = AudioRolloffMode::kLinear;
  s->set_clip(std::move(clip));
  s->set_volume(volume);
  return s;
}

AudioSource* SoundManager::PlayTempSource(Clip clip) {
  if (!clip) return nullptr;
  // The clip is copied, not moved, since its length is still needed to time the source's removal.
  AudioSource* s = GetAudioSource(clip, Controller::GetSFXValue());
  if (!s) return nullptr;
  s->Play();
  // Sounds play on unscaled time (the paused menu too), so they go when the clip ends.
  engine().DestroyAfterRealtime(s, clip->length());
  return s;
}

// Gives nullptr for Sound::kCount, for roles that play in another way (their slots stay empty),
// and for sources whose host is gone.
AudioSource* SoundManager::source(Sound which) const {
  const auto i = static_cast<size_t>(which);
  return i < sources_.size() ? sources_[i].get() : nullptr;
}

std::vector<AudioSource*> SoundManager::LongLivedSources() const {
  std::vector<AudioSource*> out;
  for (const Ref<AudioSource>& s : built_) {
    if (s) out.push_back(s.get());
  }
  return out;
}

const OperationTable& SoundManager::Operations() const {
  // "StopWinSound" is the same string PlayGameWon hands to Invoke and StopWinSound to
  // CancelInvoke, so these must be renamed together.
  static const OperationTable table = OperationTable::Of<SoundManager>({
      {"ApplyVolume", &SoundManager::ApplyVolume},
      {"StopWinSound", &SoundManager::StopWinSound},
  });
  return table;
}

// ---- Roles -----------------------------------------------------------------------------------

void SoundManager::Play(Sound sound) {
  // `sound` must be below Sound::kCount: this lookup and RoleOf both index their arrays unchecked.
  const Clip& c = clip(sound);
  switch (RoleOf(sound).play) {
    case SoundPlay::kSource:
    case SoundPlay::kLoopingSource:
      // Plays the clip the source was given when it was built, so changing clip(sound) after Start
      // has no effect on these roles.
      if (AudioSource* s = source(sound)) s->Play();
      break;
    case SoundPlay::kMusic:
      PlayBackgroundClip(c);
      break;
    case SoundPlay::kCallSource:
      PlayCall(c);
      break;
    case SoundPlay::kTemporary:
      PlayTempSource(c);
      break;
    case SoundPlay::kJingle:
      PlayGameWon(c);
      break;
  }
}

void SoundManager::StopDrinkSound() {
  if (AudioSource* s = source(Sound::kDrink)) s->Stop();
}

void SoundManager::PlayTaskSound(Clip clip) {
  AudioSource* s = source(Sound::kTask);
  if (!s) return;
  // The new clip stays on the source, so a later call without one, or Play(Sound::kTask), repeats
  // it.
  if (clip) s->set_clip(std::move(clip));
  s->Play();
}

void SoundManager::PlayCall(const Clip& clip) {
  AudioSource* s = call_.get();
  if (!s) return;
  if (clip) s->set_clip(clip);
  s->Play();
}

// ---- Lifecycle -------------------------------------------------------------------------------

void SoundManager::Start() {
  // The order matters: the call source takes the first loaded call clip, and the menu music needs
  // both its clip and the background source.
  LoadResourceClips();
  CreateLongLivedSources();
  const float music = Controller::GetMusicValue();
  for (const Ref<AudioSource>& extra : extraBackgroundSources) {
    if (extra) extra->set_volume(music);
  }
  Play(Sound::kMenuMusic);
}

void SoundManager::OnDestroy() {
  // The jingle's source usually sits on the camera, not on this object, so it has to be removed
  // here or it could go on looping after the manager is gone.
  CancelInvoke();
  StopWinSound();
}

// A clip registered under the resource path wins over one the scene set; without it the
// scene's stays.
void SoundManager::LoadResourceClips() {
  const ResourceRegistry& resources = engine().resources();
  if (auto menu = resources.Load<AudioClip>(SoundPath(Sound::kMenuMusic))) clip(Sound::kMenuMusic) = std::move(menu);
  std::vector<std::shared_ptr<AudioClip>> calls = resources.LoadAll<AudioClip>(kCallClipsFolder);
  if (calls.empty()) return;
  OrderByNumberAfterPrefix(calls, kCallClipPrefix);
  callClips.assign(calls.begin(), calls.end());
}

void SoundManager::CreateLongLivedSources() {
  const float music = Controller::GetMusicValue();
  const float effects = Controller::GetSFXValue();
  auto make = [&](Clip c, float volume, bool loop) {
    AudioSource* s = GetAudioSource(std::move(c), volume);
    if (s) s->loop = loop;
    // A source that could not be made is still recorded, as an empty Ref; LongLivedSources skips
    // it.
    built_.emplace_back(s);
    return Ref<AudioSource>(s);
  };
  for (const SoundRole& r : kSoundRoles) {
    switch (r.play) {
      case SoundPlay::kSource:
      case SoundPlay::kLoopingSource:
        sources_[static_cast<size_t>(r.sound)] = make(clip(r.sound), effects, r.play == SoundPlay::kLoopingSource);
        break;
      case SoundPlay::kMusic:
        // Several rows are kMusic but they share one source. The first, kMenuMusic, builds it; the
        // night and cave rows find it there and later only swap its clip.
        if (!background_) background_ = make(clip(r.sound), music, true);
        break;
      case SoundPlay::kCallSource:
        // Starts with a numbered call clip, not with clip(Sound::kClanCall); that one is put on
        // when the role is played.
        call_ = make(callClips.empty() ? nullptr : callClips.front(), effects, false);
        break;
      case SoundPlay::kTemporary:
      case SoundPlay::kJingle:
        break;
    }
  }
}

// ---- Volume ----------------------------------------------------------------------------------

template <typename F>
void SoundManager::ForEachBackgroundSource(F&& f) {
  if (AudioSource* bg = backgroundSource()) f(*bg);
  for (const Ref<AudioSource>& extra : extraBackgroundSources) {
    if (extra) f(*extra);
  }
}

void SoundManager::ApplyVolume() {
  const float v = Controller::GetSFXValue();
  AdjustVolume.Raise(v);
  for (AudioSource* s : LongLivedSources()) {
    // The background source follows the music volume, so it is left out. Temporary and jingle
    // sources are not in the list and keep the volume they started with.
    if (s != background_.get()) s->set_volume(v);
  }
}

void SoundManager::AdjustBackgroundVolume(float v) {
  ForEachBackgroundSource([v](AudioSource& s) { s.set_volume(v); });
}

void SoundManager::MuteBackgroundSource(bool mute) {
  ForEachBackgroundSource([mute](AudioSource& s) { s.mute = mute; });
}

// ---- Music -----------------------------------------------------------------------------------

// Each run by day starts the next day track: the stored index names this run's track and the
// following one is stored for the next.
void SoundManager::PlayGameBackgroundSound() {
  if (!isDay) {
    Play(Sound::kNightMusic);
    return;
  }
  // Without day tracks the stored index stays as it is and whatever is playing goes on.
  if (dayBackgroundClips.empty()) return;
  const auto count = static_cast<int32_t>(dayBackgroundClips.size());
  int32_t index = Controller::GetBackgroundMusicIndex();
  // An index stored when there were more tracks (or edited by hand) would read past the list.
  if (index < 0 || index >= count) index = 0;
  // With 3 tracks, a stored 2 plays track 2 and stores 0; a stored 5 has become 0, so track 0
  // plays and 1 is stored.
  Controller::SetBackgroundMusicIndex(index + 1 >= count ? 0 : index + 1);
  PlayBackgroundClip(dayBackgroundClips[static_cast<size_t>(index)]);
}

void SoundManager::StopBackgroundMusic() {
  if (AudioSource* bg = backgroundSource()) bg->Stop();
}

void SoundManager::PlayBackgroundClip(const Clip& clip) {
  AudioSource* bg = backgroundSource();
  // A missing clip leaves the current music playing instead of silencing it.
  if (!bg || !clip) return;
  if (bg->isPlaying()) bg->Stop();
  bg->set_clip(clip);
  bg->Play();
}

// ---- Game won --------------------------------------------------------------------------------

void SoundManager::PlayGameWon(const Clip& clip) {
  if (!clip) return;
  // A second win while the first still loops would leave that one looping for good.
  StopWinSound();
  AudioSource* s = GetAudioSource(clip, Controller::GetSFXValue());
  if (!s) return;
  s->loop = true;
  s->Play();
  winSource_ = s;
  // A 4-second clip is stopped after 12 seconds.
  Invoke("StopWinSound", kWinSoundLoops * clip->length());
}

void SoundManager::StopWinSound() {
  // Drops the pending timer too; otherwise one left from an earlier win would cut the next jingle
  // short.
  CancelInvoke("StopWinSound");
  if (AudioSource* s = winSource_.get()) {
    s->Stop();
    engine().Destroy(s);
  }
  winSource_.Reset();
}

}  // namespace wk
