/*
 * Keeps the playback state of a source: one main clip and a small array of one-shots, each with
 * its own clock. Play, set_time and PlayOneShot hand out new voice ids, Advance moves the clocks
 * and drops what has ended, and the AudioSystem reads the same fields when it builds its snapshot.
 * Enabling registers the source before it may play; disabling stops everything before it leaves
 * the system.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/scene/engine.h"

namespace wk {
namespace {

// Sums of frame steps land a hair short of the clip's end.
constexpr double kEndEpsilon = 1e-6;

// One counter serves main clips and one-shots of all sources, so no two voices share an id. The
// first is 1, which leaves 0 for a source never started.
uint64_t NextVoiceId() {
  static uint64_t next = 0;  // main thread only
  return ++next;
}

// std::clamp would let a NaN through. Infinities take the fallback as well, so the setters keep
// their old value instead of jumping to a limit.
float ClampFinite(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }

}  // namespace

// ---- Settings --------------------------------------------------------------------------------

void AudioSource::set_clip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again leaves playback running.
  if (clip == clip_) return;
  playing_ = false;
  paused_ = false;
  time_ = 0.0;
  clip_ = std::move(clip);
}

void AudioSource::set_volume(float v) { volume_ = ClampFinite(v, 0.0f, 1.0f, volume_); }
void AudioSource::set_pitch(float p) { pitch_ = ClampFinite(p, 0.0f, 3.0f, pitch_); }
void AudioSource::set_spatialBlend(float b) { spatialBlend_ = ClampFinite(b, 0.0f, 1.0f, spatialBlend_); }

void AudioSource::set_minDistance(float d) {
  minDistance_ = ClampFinite(d, 0.0f, 1e30f, minDistance_);
  // Keeps minDistance_ <= maxDistance_, which the clamp in set_maxDistance relies on: a minimum of
  // 600 against a maximum of 500 raises the maximum to 600.
  maxDistance_ = std::max(maxDistance_, minDistance_);
}

void AudioSource::set_maxDistance(float d) { maxDistance_ = ClampFinite(d, minDistance_, 1e30f, maxDistance_); }

// ---- Playback --------------------------------------------------------------------------------

bool AudioSource::CanPlay() const { return isActiveAndEnabled() && !IsDestroying(); }

bool AudioSource::WaitingForBatch() const {
  return !isActiveAndEnabled() && !IsDestroying() && enabled() && gameObject().activeInHierarchy();
}

void AudioSource::Play() {
  if (!CanPlay()) {
    if (WaitingForBatch()) playPending_ = true;
    return;
  }
  playPending_ = false;
  if (!clip_) return;
  playing_ = true;
  paused_ = false;
  time_ = 0.0;
  // A new id even for the same clip, so that a device starts over instead of reading on.
  voiceId_ = NextVoiceId();
}

void AudioSource::Stop() {
  playPending_ = false;
  playing_ = false;
  paused_ = false;
  time_ = 0.0;
  // Resetting the slots releases their shared clips.
  for (int i = 0; i < oneShotCount_; ++i) oneShots_[static_cast<size_t>(i)] = OneShot{};
  oneShotCount_ = 0;
}

void AudioSource::Pause() {
  // An idle source ignores Pause; otherwise a later PlayOneShot, which leaves paused_ alone, would
  // start out held.
  if (playing_ || oneShotCount_ > 0) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::set_time(float seconds) {
  if (!clip_ || !std::isfinite(seconds)) return;
  const double length = clip_->lengthSeconds();
  // The outer max covers a clip of zero length, where the upper bound would fall below the lower
  // one, which std::clamp does not allow.
  time_ = std::clamp(static_cast<double>(seconds), 0.0, std::max(0.0, length - kEndEpsilon));
  voiceId_ = NextVoiceId();  // the device jumps too
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || !CanPlay()) return;
  if (oneShotCount_ == kMaxOneShots) {
    // Drop the one that has played longest.
    auto oldest = std::max_element(oneShots_.begin(), oneShots_.end(),
                                   [](const OneShot& a, const OneShot& b) { return a.time < b.time; });
    *oldest = oneShots_[static_cast<size_t>(oneShotCount_ - 1)];
    // The last entry has filled the freed slot, so the live ones stay packed at the front.
    --oneShotCount_;
  }
  OneShot& s = oneShots_[static_cast<size_t>(oneShotCount_++)];
  s.clip = std::move(clip);
  s.time = 0.0;
  s.scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
  s.id = NextVoiceId();
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vector3 position, float volume) {
  if (!clip) return;
  GameObject* go = Engine::Current().CreateGameObject("One shot audio");
  go->transform().SetPosition(position);
  auto* s = go->AddComponent<AudioSource>();
  s->playOnAwake = false;
  s->set_clip(std::move(clip));
  s->set_spatialBlend(1.0f);
  s->set_volume(volume);
  s->destroyWhenDone_ = true;
  s->Play();
}

void AudioSource::Advance(double dt) {
  // Written as a negated comparison so that a NaN step is turned away too.
  if (paused_ || !(dt > 0.0)) return;
  const double step = dt * pitch_;
  if (playing_) {
    const double length = clip_ ? clip_->lengthSeconds() : 0.0;
    time_ += step;
    if (loop && length > 0.0) {
      // The overshoot carries into the next round: length 2, time 1.9 and a step of 0.3 give 0.2.
      time_ = std::fmod(time_, length);
    } else if (time_ + kEndEpsilon >= length) {
      playing_ = false;
      time_ = 0.0;
    }
  }
  // Packs the survivors to the front in order. If the second of three has ended, the third moves
  // into its slot and the last slot is reset, which lets go of its clip.
  int kept = 0;
  for (int i = 0; i < oneShotCount_; ++i) {
    OneShot& s = oneShots_[static_cast<size_t>(i)];
    s.time += step;
    if (s.time + kEndEpsilon < s.clip->lengthSeconds()) oneShots_[static_cast<size_t>(kept++)] = std::move(s);
  }
  for (int i = kept; i < oneShotCount_; ++i) oneShots_[static_cast<size_t>(i)] = OneShot{};
  oneShotCount_ = kept;
}

// ---- Lifecycle -------------------------------------------------------------------------------

void AudioSource::OnEnable() {
  AudioSystem::Ensure(engine()).Add(*this);
  if (playOnAwake || playPending_) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (auto* system = engine().GetSystem<AudioSystem>()) system->Remove(*this);
}

}  // namespace wk
