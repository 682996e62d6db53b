// HxPlayer: the creature's own clips and sources (attack, movement loop, start, jump, eating,
// food, fire), kept at the sound-effects volume through the sound manager's AdjustVolume.
#include "camera_audio/sound_manager.h"
#include "gameflow/game_controller.h"
#include "persistence/controller.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_order.h"
#include "platform/scene/engine.h"
#include "player/hx_player.h"

namespace wk {
namespace {

// Loads the creature's clips, gives each kind of sound its own audio source and keeps the volumes
// in line with the effects setting. LoadClips has to run before CreateSources, which hands the
// loaded clips to the sources. Movement shares one looping source whose clip follows the medium,
// while start and attack sounds take their next clip from an index supplied by Controller. Volume
// changes arrive through the sound manager's event, held by a token until listening stops.
std::vector<std::shared_ptr<const AudioClip>> LoadNumbered(const ResourceRegistry& r, std::string_view folder,
                                                           std::string_view prefix) {
  std::vector<std::shared_ptr<AudioClip>> clips = r.LoadAll<AudioClip>(folder);
  OrderByNumberAfterPrefix(clips, prefix);
  return {clips.begin(), clips.end()};
}

}  // namespace

void HxPlayer::LoadClips() {
  const ResourceRegistry& r = engine().resources();
  startClips_ = LoadNumbered(r, "Sounds/Start", "Player-Start");
  callClips_ = LoadNumbered(r, "Sounds/Call", "Player-Call-Sound_");
  attackClips_ = LoadNumbered(r, "Sounds/Attack", "Player-Attack");
  // Random sounds draw on a copy of the start clips, so either list can change without the other.
  randomClips_ = startClips_;
  runningClip_ = r.Load<AudioClip>("Sounds/PlayerRunning");
  deathClip_ = r.Load<AudioClip>("Sounds/Player-Death");
  jumpClip_ = r.Load<AudioClip>("Sounds/Player-Jump");
  flyingClip_ = r.Load<AudioClip>("Sounds/Player-Flying");
  swimClip_ = r.Load<AudioClip>("Sounds/Player-Swim");
  eatClip_ = r.Load<AudioClip>("Sounds/Player-Eat-Sound");
  foodPickupClip_ = r.Load<AudioClip>("Sounds/Player-Food-Pickup");
  foodDropClip_ = r.Load<AudioClip>("Sounds/Player-Food-Drop");
  fireClip_ = r.Load<AudioClip>("Sounds/Player-Fire-Sound");
}

float HxPlayer::EffectsVolume() const { return Controller::GetSFXValue(); }

float HxPlayer::MovementLoopVolume(float effectsVolume) const {
  // The effects volume acts as a switch for the loop and does not scale it. With runningVolume
  // 0.6, an effects volume of 0.3 still gives 0.6, and 0 gives silence.
  return effectsVolume != 0.0f ? tuning.runningVolume : 0.0f;
}

AudioSource* HxPlayer::NewSource(Clip clip, bool loop, float volume) {
  auto* s = gameObject().AddComponent<AudioSource>();
  // Keeps a new source quiet until Play is called on it.
  s->playOnAwake = false;
  s->rolloffMode = AudioRolloffMode::kLinear;
  s->loop = loop;
  s->set_volume(volume);
  s->set_clip(std::move(clip));
  return s;
}

void HxPlayer::CreateSources() {
  const float v = EffectsVolume();
  // The first call clip is a starting value; PlayNextAttackSound replaces it before playing. An
  // empty list leaves the source without a clip.
  attackSource_ = Ref<AudioSource>(NewSource(callClips_.empty() ? nullptr : callClips_.front(), false, v));
  eatingSource_ = Ref<AudioSource>(NewSource(eatClip_, true, v));
  foodSource_ = Ref<AudioSource>(NewSource(foodDropClip_, false, v));
  // Starts without a clip because PlayRunningSound chooses one by medium.
  runningSource_ = Ref<AudioSource>(NewSource(nullptr, true, MovementLoopVolume(v)));
  jumpSource_ = Ref<AudioSource>(NewSource(jumpClip_, false, v));
  fireSource_ = Ref<AudioSource>(NewSource(fireClip_, false, v));
}

void HxPlayer::ListenToVolumeChanges() {
  // A filled volumeSource_ means the handler is already hooked, so a second call does not add it
  // twice.
  if (!run || !run->sounds || volumeSource_) return;
  volumeSource_ = run->sounds;
  // The handler holds a plain this pointer, so StopListeningToVolumeChanges must run before the
  // player is destroyed.
  volumeToken_ = volumeSource_->AdjustVolume.Add([this](float volume) { HandleAdjustVolume(volume); });
}

void HxPlayer::StopListeningToVolumeChanges() {
  // Removes the token from the manager that issued it, even if the run holds another one by now.
  if (volumeSource_) volumeSource_->AdjustVolume.Remove(volumeToken_);
  volumeSource_.Reset();
}

void HxPlayer::HandleAdjustVolume(float volume) {
  for (const Ref<AudioSource>* s : {&attackSource_, &eatingSource_, &foodSource_, &jumpSource_, &fireSource_, &startingSource_}) {
    // Sources may be missing; startingSource_, for one, is created after a delay.
    if (*s) (*s)->set_volume(volume);
  }
  if (runningSource_) runningSource_->set_volume(MovementLoopVolume(volume));
}

RunningSoundType HxPlayer::CurrentMedium() const {
  // Air is tested before water, so a creature flagged as both gets the flying sound.
  if (isInAir) return RunningSoundType::kRunningInAir;
  if (isOnWater) return RunningSoundType::kRunningOnWater;
  return RunningSoundType::kRunningOnLand;
}

void HxPlayer::PlayRunningSound(RunningSoundType type) {
  if (!runningSource_) return;
  const Clip& clip = type == RunningSoundType::kRunningInAir     ? flyingClip_
                     : type == RunningSoundType::kRunningOnWater ? swimClip_
                                                                 : runningClip_;
  // Movement code calls this repeatedly, so the loop is interrupted only when the clip differs.
  // Going from land to water stops the running clip and starts the swimming one.
  if (runningSource_->clip() != clip) {
    runningSource_->Stop();
    runningSource_->set_volume(MovementLoopVolume(EffectsVolume()));
    runningSource_->set_clip(clip);
  }
  if (!runningSource_->isPlaying()) runningSource_->Play();
}

void HxPlayer::StopRunningSound() {
  if (runningSource_ && runningSource_->isPlaying()) runningSource_->Stop();
}

void HxPlayer::StartPlayingStartingSound() { StartRoutine("StartingSound", StartingSoundRoutine()); }

Routine HxPlayer::StartingSoundRoutine() {
  co_await Wait(kStartSoundDelay);
  // A repeated routine reuses the source instead of adding another component.
  if (!startingSource_) {
    startingSource_ = Ref<AudioSource>(NewSource(startClips_.empty() ? nullptr : startClips_.front(), false, EffectsVolume()));
  }
  PlayNextStartClip();
  // The first random sound comes one full interval after the start clip.
  InvokeRepeating("PlayRandomSound", kRandomSoundInterval, kRandomSoundInterval);
}

void HxPlayer::PlayNextStartClip() {
  if (!startingSource_ || startClips_.empty()) return;
  // The index is used without a range check, so it must lie between 0 and the clip count minus
  // one. The empty list is turned away above for that reason.
  const int index = Controller::GetStartClipIndex(static_cast<int32_t>(startClips_.size()));
  startingSource_->set_clip(startClips_[static_cast<size_t>(index)]);
  startingSource_->Play();
}

void HxPlayer::PlayRandomSound() {
  if (!startingSource_ || randomClips_.empty()) return;
  const int index = Controller::GetStartClipIndex(static_cast<int32_t>(randomClips_.size()));
  startingSource_->set_clip(randomClips_[static_cast<size_t>(index)]);
  startingSource_->Play();
}

void HxPlayer::PlayNextAttackSound() {
  if (!attackSource_ || attackClips_.empty()) return;
  const int index = Controller::GetAttackClipIndex(static_cast<int32_t>(attackClips_.size()));
  attackSource_->set_clip(attackClips_[static_cast<size_t>(index)]);
  attackSource_->Play();
}

void HxPlayer::PlayJumpSound() {
  if (jumpSource_) jumpSource_->Play();
}

void HxPlayer::PlayEatingLoop() {
  // Repeated calls let a playing loop run on instead of starting it over.
  if (eatingSource_ && !eatingSource_->isPlaying()) eatingSource_->Play();
}

void HxPlayer::StopEatingLoop() {
  if (eatingSource_) eatingSource_->Stop();
}

void HxPlayer::RestartFireSound() {
  if (!fireSource_) return;
  // Unlike the eating loop, the fire sound begins again from its start on each call.
  fireSource_->Stop();
  fireSource_->Play();
}

void HxPlayer::StopFireSound() {
  if (fireSource_) fireSource_->Stop();
}

void HxPlayer::PlayDeathSound() {
  if (!deathClip_) return;
  // A separate source carries the death sound and is destroyed after the clip's length.
  // HandleAdjustVolume does not reach it, so it keeps the volume it started with.
  AudioSource* s = NewSource(deathClip_, false, EffectsVolume());
  s->Play();
  Destroy(s, deathClip_->length());
}

}  // namespace wk
