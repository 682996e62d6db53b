/*
 * Turns lists of timed synthesis settings into one mono clip. Helpers such as Arpeggio, Chord and
 * WithOvertone only build or extend layer lists; no samples are computed there. RenderSound then
 * works in two stages: it checks every layer and fixes the length and seeds at once, and hands the
 * clip a function that synthesises and mixes the samples later. That function owns its copy of the
 * voices, so the caller's layers may go away in between.
 */
#include "content/sounds/tone_layers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

namespace wk::content {
namespace {

constexpr double kMaxPeak = 0.9;

uint32_t NameSeed(const std::string& name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

// Tunes repeat notes: each distinct note is synthesised once per sound and mixed in again.
using SynthKey = std::tuple<double, double, double, double, double, double, double, uint32_t>;
// The sample rate is left out because RenderSound sets the same one on every voice. A new
// synthesis field that alters the samples must join this key, or different notes would be mixed as
// one.
SynthKey KeyOf(const ClipSynthesis& s) {
  return {s.duration, s.baseFrequency, s.endFrequency, s.noiseAmount, s.attack, s.decay, s.amplitude, s.seed};
}

}  // namespace

double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

ToneLayer At(double start, ClipSynthesis synth) { return ToneLayer{start, synth}; }

Layers Arpeggio(double start, double step, double length, std::initializer_list<int> midiNotes, double amplitude,
                double noise) {
  Layers out;
  double t = start;
  for (int note : midiNotes) {
    out.push_back(At(t, {.duration = length, .baseFrequency = NoteHz(note), .noiseAmount = noise, .attack = 0.01,
                         .decay = length * 0.6, .amplitude = amplitude}));
    t += step;
  }
  return out;
}

Layers Chord(double start, double length, std::initializer_list<int> midiNotes, double amplitude, double attack,
             double decay) {
  Layers out;
  for (int note : midiNotes) {
    out.push_back(At(start, {.duration = length, .baseFrequency = NoteHz(note), .attack = attack, .decay = decay,
                             .amplitude = amplitude}));
  }
  return out;
}

Layers WithOvertone(Layers layers, double ratio, double level) {
  const double limit = kSoundSampleRate / 2.0;
  // Fixed before the loop, so the overtones appended below do not get overtones themselves.
  const size_t n = layers.size();
  for (size_t i = 0; i < n; ++i) {
    ToneLayer o = layers[i];
    if (o.synth.baseFrequency <= 0.0) continue;
    // A negative end frequency is read as the base frequency, so the overtone of a steady tone
    // stays steady.
    const double end = o.synth.endFrequency < 0.0 ? o.synth.baseFrequency : o.synth.endFrequency;
    o.synth.baseFrequency *= ratio;
    o.synth.endFrequency = end * ratio;
    if (o.synth.baseFrequency >= limit || o.synth.endFrequency >= limit) continue;
    o.synth.amplitude *= level;
    layers.push_back(o);
  }
  return layers;
}

Layers Join(std::initializer_list<Layers> parts) {
  Layers out;
  for (const Layers& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::shared_ptr<AudioClip> RenderSound(const std::string& name, const Layers& layers, double minLength) {
  if (layers.empty()) throw std::invalid_argument("sound '" + name + "' has no layers");
  // A NaN, infinite or negative minimum counts as 0.
  double length = std::isfinite(minLength) ? std::max(0.0, minLength) : 0.0;
  const uint32_t nameSeed = NameSeed(name);
  std::vector<ToneLayer> voices;
  voices.reserve(layers.size());
  for (size_t i = 0; i < layers.size(); ++i) {
    const ToneLayer& l = layers[i];
    // Negated so that a NaN start is refused too.
    if (!(l.start >= 0.0)) throw std::invalid_argument("sound '" + name + "' has a layer starting before 0");
    length = std::max(length, l.start + l.synth.duration);
    ToneLayer v = l;
    v.synth.sampleRate = kSoundSampleRate;
    // Without noise the seed changes nothing; keeping it fixed lets repeated notes be shared.
    v.synth.seed = v.synth.noiseAmount > 0.0 ? nameSeed + static_cast<uint32_t>(i) * 7919u + v.synth.seed : 1u;
    CheckSynthesis(name, v.synth);  // refused at once, not when the sound is first played
    voices.push_back(v);
  }
  // At least one frame, even for a length that rounds to none; 20 s gives 441000.
  const size_t frames = std::max<size_t>(1, static_cast<size_t>(std::llround(length * kSoundSampleRate)));

  // The samples are made when the clip is first needed (it may never be, headless).
  return AudioClip::CreateLazy(name, kSoundSampleRate, 1, frames, [voices = std::move(voices), frames] {
    std::vector<float> mix(frames, 0.0f);
    std::map<SynthKey, std::vector<float>> made;
    for (const ToneLayer& l : voices) {
      // The start is not part of the key, so the same note at another time reuses these samples.
      // An empty vector marks a key not synthesised yet.
      std::vector<float>& v = made[KeyOf(l.synth)];
      if (v.empty()) v = SynthesizeSamples(l.synth);
      const auto offset = static_cast<size_t>(std::llround(l.start * kSoundSampleRate));
      // Rounding the start and the length separately can push a voice a frame past the mix, so the
      // excess is cut. The inner min keeps the unsigned subtraction from wrapping.
      const size_t count = std::min(v.size(), mix.size() - std::min(offset, mix.size()));
      for (size_t k = 0; k < count; ++k) mix[offset + k] += v[k];
    }
    float peak = 0.0f;
    for (float x : mix) peak = std::max(peak, std::abs(x));
    if (peak > kMaxPeak) {
      // One factor for the whole mix keeps the balance between layers; a peak of 1.8 gives 0.5.
      const float scale = static_cast<float>(kMaxPeak) / peak;
      for (float& x : mix) x *= scale;
    }
    return mix;
  });
}

std::string ClipNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace wk::content
