/*
 * Handles sound in two steps per frame: OnFrameBegin advances the active sources and destroys
 * finished throwaway objects, and OnLateFrame copies what is sounding into one reused snapshot for
 * the backend. Only the second step depends on producesSound, so playback time moves with a silent
 * backend too. Sources are held without duplicates, while the order of the listeners decides which
 * one is heard.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/engine.h"

namespace wk {
namespace {

template <typename T>
void RemoveItem(std::vector<Ref<T>>& list, T& item) {
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return !r || r.get() == &item; }), list.end());
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Ensure(Engine& engine) {
  if (auto* s = engine.GetSystem<AudioSystem>()) return *s;
  return engine.AddSystem<AudioSystem>(engine);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // backend_ is never left null, so OnLateFrame and backend() use it without a check.
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

void AudioSystem::set_masterVolume(float v) {
  if (std::isfinite(v)) masterVolume_ = std::clamp(v, 0.0f, 1.0f);
}

void AudioSystem::Add(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), Ref<AudioSource>(&source)) == sources_.end()) sources_.emplace_back(&source);
}

void AudioSystem::Remove(AudioSource& source) { RemoveItem(sources_, source); }

void AudioSystem::Add(AudioListener& listener) {
  // Taking it out first puts a listener that is already listed at the end, as the newest.
  RemoveItem(listeners_, listener);
  listeners_.emplace_back(&listener);
}

void AudioSystem::Remove(AudioListener& listener) { RemoveItem(listeners_, listener); }

AudioListener* AudioSystem::activeListener() const {
  // Walks from the newest back, so an older listener takes over when the newer ones are inactive.
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
    AudioListener* l = it->get();
    if (l && l->isActiveAndEnabled() && !l->IsDestroying()) return l;
  }
  return nullptr;
}

void AudioSystem::OnFrameBegin() {
  const double dt = engine_.time().unscaledDeltaTime;
  // Walks a copy: if destroying an object disables its source, Remove edits sources_ in the middle
  // of the loop. Clearing pass_ afterwards keeps its storage for the next frame.
  pass_.assign(sources_.begin(), sources_.end());
  for (const Ref<AudioSource>& ref : pass_) {
    AudioSource* s = ref.get();
    if (!s || !s->isActiveAndEnabled() || s->IsDestroying()) continue;
    s->Advance(dt);
    if (s->finishedOneShotObject()) engine_.Destroy(&s->gameObject());
  }
  pass_.clear();
}

void AudioSystem::OnLateFrame() {
  if (!backend_->producesSound()) return;
  BuildSnapshot();
  backend_->Submit(snapshot_);
}

void AudioSystem::BuildSnapshot() {
  AudioMixSnapshot& out = snapshot_;
  ++out.sequence;
  out.masterVolume = masterVolume_;
  // Reset each frame, so that no pose lingers once the last listener has gone.
  out.listener = AudioListenerPose{};
  if (AudioListener* l = activeListener()) {
    out.listener.present = true;
    out.listener.position = l->transform().position();
    out.listener.right = l->transform().right();
  }
  int count = 0;
  int dropped = 0;
  auto add = [&](const AudioSource& s, uint64_t id, const std::shared_ptr<const AudioClip>& clip, double time, float scale,
                 bool loop) {
    // Registration order decides who gets a slot: of 130 voices the first 128 are kept and 2 are
    // counted as dropped.
    if (count == kMaxMixVoices) {
      ++dropped;
      return;
    }
    AudioVoice& v = out.voices[static_cast<size_t>(count++)];
    clip->Prepare();  // made here if not yet, never on the device's thread
    v.id = id;
    v.clip = clip;
    v.time = time;
    // A muted voice is still submitted, at volume 0, so it keeps its slot and id and can return at
    // the right place.
    v.volume = s.mute ? 0.0f : s.volume() * scale;
    v.pitch = s.pitch();
    v.loop = loop;
    v.spatialBlend = s.spatialBlend();
    v.rolloffMode = s.rolloffMode;
    v.minDistance = s.minDistance();
    v.maxDistance = s.maxDistance();
    v.position = s.transform().position();
  };
  for (const Ref<AudioSource>& ref : sources_) {
    const AudioSource* s = ref.get();
    if (!s || !s->isActiveAndEnabled() || s->IsDestroying() || s->paused_) continue;
    // playing_ implies a clip: Play refuses to start without one and set_clip clears the flag, so
    // `add` may dereference it.
    if (s->playing_) add(*s, s->voiceId_, s->clip_, s->time_, 1.0f, s->loop);
    for (int i = 0; i < s->oneShotCount_; ++i) {
      const AudioSource::OneShot& o = s->oneShots_[static_cast<size_t>(i)];
      add(*s, o.id, o.clip, o.time, o.scale, false);
    }
  }
  // Let go of clips no longer sounding.
  for (int i = count; i < out.voiceCount; ++i) out.voices[static_cast<size_t>(i)] = AudioVoice{};
  // Stored only now, because the loop above needs the previous frame's count: going from 5 voices
  // to 3 clears slots 3 and 4.
  out.voiceCount = count;
  out.droppedVoices = dropped;
}

}  // namespace wk
