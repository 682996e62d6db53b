// SoundManager: sources, volumes, music and the game-won jingle. The one-line role sounds are in
// sound_manager_roles.cpp.
#include "camera_audio/sound_manager.h"

#include "persistence/controller.h"
#include "platform/audio/clip_order.h"
#include "platform/scene/engine.h"

namespace wk {

// ---- Sources ---------------------------------------------------------------------------------

GameObject* SoundManager::AudioHost() {
  if (!audioHost_ || audioHost_->IsDestroying()) {
    GameObject* camera = engine().FindWithTag(kMainCameraTag);
    audioHost_ = camera ? camera : &gameObject();
  }
  return audioHost_.get();
}

AudioSource* SoundManager::GetAudioSource(Clip clip, float volume) {
  GameObject* host = AudioHost();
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
  AudioSource* s = GetAudioSource(clip, Controller::GetSFXValue());
  if (!s) return nullptr;
  s->Play();
  // Sounds play on unscaled time (the paused menu too), so they go when the clip ends.
  engine().DestroyAfterRealtime(s, clip->length());
  return s;
}

AudioSource* SoundManager::source(LongLivedSource which) const {
  const auto i = static_cast<size_t>(which);
  return i < sources_.size() ? sources_[i].get() : nullptr;
}

void SoundManager::PlayLongLived(LongLivedSource which) {
  if (AudioSource* s = source(which)) s->Play();
}

// ---- Lifecycle -------------------------------------------------------------------------------

void SoundManager::Start() {
  LoadResourceClips();
  CreateLongLivedSources();
  const float music = Controller::GetMusicValue();
  for (const Ref<AudioSource>& extra : extraBackgroundSources) {
    if (extra) extra->set_volume(music);
  }
  PlayMenuBackgroundSound();
}

void SoundManager::OnDestroy() {
  CancelInvoke();
  StopWinSound();
}

// A clip registered under the resource path wins over one the scene set; without it the
// scene's stays.
void SoundManager::LoadResourceClips() {
  const ResourceRegistry& resources = engine().resources();
  if (auto menu = resources.Load<AudioClip>(kMenuMusicPath)) menuBackgroundClip = std::move(menu);
  std::vector<std::shared_ptr<AudioClip>> calls = resources.LoadAll<AudioClip>(kCallClipsFolder);
  if (calls.empty()) return;
  OrderByNumberAfterPrefix(calls, kCallClipPrefix);
  callClips.assign(calls.begin(), calls.end());
}

void SoundManager::CreateLongLivedSources() {
  using S = LongLivedSource;
  const Clip firstCall = callClips.empty() ? nullptr : callClips.front();
  const std::array<Clip, static_cast<size_t>(S::kCount)> clips = {
      eatClip,           lowEnergyClip,    taskClip,      logTouchClip,  drinkClip,     menuBackgroundClip,
      bossAttackClip,    mushroomClip,     invincibilityClip,             healthRechargeClip,
      firstCall,         clanFoundClip,    buttonClip,    questClip,     foodEatenClip, newQuestClip,
      newItemPurchaseClip};
  const float music = Controller::GetMusicValue();
  const float effects = Controller::GetSFXValue();
  for (size_t i = 0; i < clips.size(); ++i) {
    const auto which = static_cast<S>(i);
    AudioSource* s = GetAudioSource(clips[i], which == S::kBackground ? music : effects);
    if (s) s->loop = which == S::kDrink || which == S::kBackground;
    sources_[i] = s;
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
  for (size_t i = 0; i < sources_.size(); ++i) {
    if (static_cast<LongLivedSource>(i) == LongLivedSource::kBackground) continue;
    if (AudioSource* s = sources_[i].get()) s->set_volume(v);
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
    PlayBackgroundClip(nightBackgroundClip);
    return;
  }
  if (dayBackgroundClips.empty()) return;
  const auto count = static_cast<int32_t>(dayBackgroundClips.size());
  int32_t index = Controller::GetBackgroundMusicIndex();
  // An index stored when there were more tracks (or edited by hand) would read past the list.
  if (index < 0 || index >= count) index = 0;
  Controller::SetBackgroundMusicIndex(index + 1 >= count ? 0 : index + 1);
  PlayBackgroundClip(dayBackgroundClips[static_cast<size_t>(index)]);
}

void SoundManager::PlayCaveSound() { PlayBackgroundClip(caveClip); }
void SoundManager::PlayMenuBackgroundSound() { PlayBackgroundClip(menuBackgroundClip); }

void SoundManager::StopBackgroundMusic() {
  if (AudioSource* bg = backgroundSource()) bg->Stop();
}

void SoundManager::PlayBackgroundClip(const Clip& clip) {
  AudioSource* bg = backgroundSource();
  if (!bg || !clip) return;
  if (bg->isPlaying()) bg->Stop();
  bg->set_clip(clip);
  bg->Play();
}

// ---- Game won --------------------------------------------------------------------------------

void SoundManager::PlayGameWonSound() {
  if (!gameWonClip) return;
  // A second win while the first still loops would leave that one looping for good.
  StopWinSound();
  AudioSource* s = GetAudioSource(gameWonClip, Controller::GetSFXValue());
  if (!s) return;
  s->loop = true;
  s->Play();
  winSource_ = s;
  Invoke("StopWinSound", kWinSoundLoops * gameWonClip->length());
}

void SoundManager::StopWinSound() {
  CancelInvoke("StopWinSound");
  if (AudioSource* s = winSource_.get()) {
    s->Stop();
    engine().Destroy(s);
  }
  winSource_.Reset();
}

}  // namespace wk
