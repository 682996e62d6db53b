/*
 * Turns a set of parameters into a mono clip: SynthesizeClip checks them, then SynthesizeSamples
 * computes a mix of sine and noise, frame by frame, under a rise and fall envelope. The sample
 * code checks nothing itself and divides by duration and sample rate, so CheckSynthesis has to
 * come first. The noise generator is seeded anew on each call, which makes the result repeatable.
 */
#include "platform/audio/clip_synthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/math/random.h"

namespace wk {
namespace {

void Check(bool ok, const std::string& name, const char* what) {
  if (!ok) throw std::invalid_argument("clip '" + name + "': " + what);
}

bool Within(double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; }

double EndFrequency(const ClipSynthesis& p) { return p.endFrequency < 0.0 ? p.baseFrequency : p.endFrequency; }

}  // namespace

void CheckSynthesis(const std::string& name, const ClipSynthesis& p) {
  Check(!name.empty(), name, "a clip needs a name");
  Check(std::isfinite(p.duration) && p.duration > 0.0 && p.duration <= 600.0, name,
        "duration must be above 0 and at most 600 s");
  Check(p.sampleRate >= 8000 && p.sampleRate <= 192000, name, "sample rate must be within 8000 … 192000");
  const double nyquist = p.sampleRate / 2.0;
  // Resolved before the check, so a negative "keep the base" value is not refused as out of range.
  const double endFrequency = EndFrequency(p);
  // Within accepts its upper bound, hence the extra test: at rate 22050 a frequency of exactly
  // 11025 is refused.
  Check(Within(p.baseFrequency, 0.0, nyquist) && p.baseFrequency < nyquist, name,
        "base frequency must be 0 or above and below half the sample rate");
  Check(Within(endFrequency, 0.0, nyquist) && endFrequency < nyquist, name,
        "end frequency must be below half the sample rate");
  Check(Within(p.noiseAmount, 0.0, 1.0), name, "noise amount must be within 0 … 1");
  Check(Within(p.attack, 0.0, 1e9) && Within(p.decay, 0.0, 1e9), name, "attack and decay must be 0 or above");
  Check(Within(p.amplitude, 0.0, 1.0), name, "amplitude must be within 0 … 1");
}

size_t SynthesisFrames(const ClipSynthesis& p) {
  // 0.5 s at 22050 gives 11025 frames; 0.00001 s at 8000 rounds to 0 and is raised to 1.
  return std::max<size_t>(1, static_cast<size_t>(std::llround(p.duration * p.sampleRate)));
}

std::vector<float> SynthesizeSamples(const ClipSynthesis& p) {
  const size_t frames = SynthesisFrames(p);
  double attack = p.attack;
  double decay = p.decay;
  // Attack 0.2 and decay 0.4 in a clip of 0.3 s shrink by half, to 0.1 and 0.2, so the fall begins
  // just where the rise ends.
  if (attack + decay > p.duration) {
    const double shrink = p.duration / (attack + decay);
    attack *= shrink;
    decay *= shrink;
  }
  const double endFrequency = EndFrequency(p);
  const bool tone = p.baseFrequency > 0.0 || endFrequency > 0.0;

  // Everything per sample in float: the phase steps by 2π f / rate and wraps by subtraction, the
  // glide and the envelope are straight lines.
  constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
  const float dt = 1.0f / static_cast<float>(p.sampleRate);
  const float base = static_cast<float>(p.baseFrequency);
  // From 400 to 600 Hz over 0.5 s is 400 Hz per second.
  const float glide = static_cast<float>((endFrequency - p.baseFrequency) / p.duration);  // Hz per second
  const float duration = static_cast<float>(p.duration);
  // A rate of 0 marks a missing ramp, which the loop replaces with a constant 1.
  const float riseRate = attack > 0.0 ? static_cast<float>(1.0 / attack) : 0.0f;
  const float fallRate = decay > 0.0 ? static_cast<float>(1.0 / decay) : 0.0f;
  const float noise = static_cast<float>(p.noiseAmount);
  const float toneShare = 1.0f - noise;
  const float amplitude = static_cast<float>(p.amplitude);

  std::vector<float> samples(frames);
  Random white(p.seed);
  float phase = 0.0f;
  for (size_t i = 0; i < frames; ++i) {
    // Computed from the index, not summed, so rounding errors do not pile up over a long clip.
    const float t = static_cast<float>(i) * dt;
    const float value = tone ? std::sin(phase) : 0.0f;
    phase += kTwoPi * (base + glide * t) * dt;
    // One subtraction is enough: checked frequencies lie below half the sample rate, so a step
    // adds less than half a turn.
    if (phase >= kTwoPi) phase -= kTwoPi;
    // Maps 0 … 1 to -1 … 1.
    const float hiss = white.NextFloat01() * 2.0f - 1.0f;
    const float rise = riseRate > 0.0f ? std::min(1.0f, t * riseRate) : 1.0f;
    const float fall = fallRate > 0.0f ? std::clamp((duration - t) * fallRate, 0.0f, 1.0f) : 1.0f;
    // The two shares add up to 1 and the envelope factors do not exceed 1, so `amplitude` bounds
    // the peak.
    samples[i] = amplitude * rise * fall * (toneShare * value + noise * hiss);
  }
  return samples;
}

std::shared_ptr<AudioClip> SynthesizeClip(std::string name, const ClipSynthesis& p) {
  CheckSynthesis(name, p);
  // The name is moved only after the check, which quotes it in its errors.
  return AudioClip::Create(std::move(name), p.sampleRate, 1, SynthesizeSamples(p));
}

}  // namespace wk
