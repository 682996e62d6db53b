/*
 * Mixes the voices of a snapshot into interleaved stereo floats. For each voice Mix finds its
 * playback cursor, works out the left and right gains, and lets MixVoice add the resampled clip to
 * the buffer. Cursors live between calls and are matched by voice id, so consecutive blocks join
 * without a jump.
 */
#include "desktop/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace wk {

StereoGains VoiceGains(const AudioVoice& v, const AudioListenerPose& listener, float masterVolume) {
  if (!listener.present) return {};
  const Vector3 toSource = v.position - listener.position;
  const float distance = toSource.magnitude();
  const float rolloff = RolloffGain(v.rolloffMode, v.minDistance, v.maxDistance, distance);
  // spatialBlend fades the distance effect in: a rolloff of 0.4 at blend 0.5 gives 1 - 0.6 * 0.5 =
  // 0.7, and blend 0 ignores distance.
  const float level = masterVolume * v.volume * (1.0f + (rolloff - 1.0f) * v.spatialBlend);
  const Vector3 right = listener.right.normalized();
  const float pan = distance > 1e-4f ? v.spatialBlend * Vector3::Dot(toSource * (1.0f / distance), right) : 0.0f;
  // Panning lowers the far side and never boosts the near one: pan 0.3 gives 0.7 left and 1 right.
  return {level * std::min(1.0f, 1.0f - pan), level * std::min(1.0f, 1.0f + pan)};
}

AudioMixer::AudioMixer(int outputRate) : outputRate_(outputRate) {
  if (outputRate <= 0) throw std::invalid_argument("the mixer needs an output rate above 0");
}

// A known voice continues from its own cursor; voice.time matters only when the id is new.
AudioMixer::Cursor AudioMixer::CursorFor(const AudioVoice& voice) const {
  for (int i = 0; i < count_; ++i) {
    if (cursors_[static_cast<size_t>(i)].id == voice.id) return cursors_[static_cast<size_t>(i)];
  }
  return Cursor{voice.id, std::max(0.0, voice.time) * voice.clip->frequency(), false};
}

void AudioMixer::Mix(const AudioMixSnapshot& snapshot, float* out, int frames) {
  std::fill(out, out + 2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
  int kept = 0;
  for (int i = 0; i < snapshot.voiceCount && i < kMaxMixVoices; ++i) {
    const AudioVoice& v = snapshot.voices[static_cast<size_t>(i)];
    if (!v.clip) continue;
    Cursor c = CursorFor(v);
    MixVoice(v, VoiceGains(v, snapshot.listener, snapshot.masterVolume), c, out, frames);
    // Written to the second table because CursorFor still searches the old one, whose count_ must
    // stay unchanged until the loop ends.
    next_[static_cast<size_t>(kept++)] = c;
  }
  // Voices gone from the snapshot are forgotten with the old table.
  std::swap(cursors_, next_);
  count_ = kept;
  for (size_t i = 0; i < 2 * static_cast<size_t>(std::max(frames, 0)); ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::MixVoice(const AudioVoice& v, StereoGains g, Cursor& c, float* out, int frames) const {
  const AudioClip& clip = *v.clip;
  const double length = static_cast<double>(clip.frameCount());
  if (c.finished || length <= 0.0) {
    c.finished = true;
    return;
  }
  // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output moves by 0.5.
  const double step = static_cast<double>(v.pitch) * clip.frequency() / outputRate_;
  if (v.loop) c.frame = std::fmod(c.frame, length);
  if (g.left == 0.0f && g.right == 0.0f) {
    // Silent: just move on.
    c.frame += step * frames;
    if (v.loop) {
      c.frame = std::fmod(c.frame, length);
    } else if (c.frame >= length) {
      c.finished = true;
    }
    return;
  }
  const float* s = clip.samples().data();
  const bool stereo = clip.channels() == 2;
  const size_t last = clip.frameCount() - 1;
  for (int f = 0; f < frames; ++f) {
    if (c.frame >= length) {
      if (!v.loop) {
        c.finished = true;
        return;
      }
      c.frame = std::fmod(c.frame, length);
    }
    const size_t i0 = static_cast<size_t>(c.frame);
    const float t = static_cast<float>(c.frame - static_cast<double>(i0));
    // Interpolation needs a next frame: past the end a loop blends into frame 0, while a one-shot
    // repeats its last frame instead of reading beyond the data.
    const size_t i1 = i0 < last ? i0 + 1 : (v.loop ? 0 : last);
    float left;
    float right;
    if (stereo) {
      left = s[2 * i0] + (s[2 * i1] - s[2 * i0]) * t;
      right = s[2 * i0 + 1] + (s[2 * i1 + 1] - s[2 * i0 + 1]) * t;
    } else {
      left = right = s[i0] + (s[i1] - s[i0]) * t;
    }
    out[2 * f] += left * g.left;
    out[2 * f + 1] += right * g.right;
    c.frame += step;
  }
}

}  // namespace wk
