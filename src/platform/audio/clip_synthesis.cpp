#include "platform/audio/clip_synthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "platform/math/random.h"

namespace wk {
namespace {

void Check(bool ok, const std::string& name, const char* what) {
  if (!ok) throw std::invalid_argument("clip '" + name + "': " + what);
}

bool Within(double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; }

}  // namespace

std::shared_ptr<AudioClip> SynthesizeClip(std::string name, const ClipSynthesis& p) {
  Check(std::isfinite(p.duration) && p.duration > 0.0 && p.duration <= 600.0, name, "duration must be above 0 and at most 600 s");
  Check(p.sampleRate >= 8000 && p.sampleRate <= 192000, name, "sample rate must be within 8000 … 192000");
  const double nyquist = p.sampleRate / 2.0;
  const double endFrequency = p.endFrequency < 0.0 ? p.baseFrequency : p.endFrequency;
  Check(Within(p.baseFrequency, 0.0, nyquist) && p.baseFrequency < nyquist, name, "base frequency must be 0 or above and below half the sample rate");
  Check(Within(endFrequency, 0.0, nyquist) && endFrequency < nyquist, name, "end frequency must be below half the sample rate");
  Check(Within(p.noiseAmount, 0.0, 1.0), name, "noise amount must be within 0 … 1");
  Check(Within(p.attack, 0.0, 1e9) && Within(p.decay, 0.0, 1e9), name, "attack and decay must be 0 or above");
  Check(Within(p.amplitude, 0.0, 1.0), name, "amplitude must be within 0 … 1");

  const size_t frames = std::max<size_t>(1, static_cast<size_t>(std::llround(p.duration * p.sampleRate)));
  double attack = p.attack;
  double decay = p.decay;
  if (attack + decay > p.duration) {
    const double shrink = p.duration / (attack + decay);
    attack *= shrink;
    decay *= shrink;
  }

  std::vector<float> samples(frames);
  Random noise(p.seed);
  double phase = 0.0;
  const double dt = 1.0 / p.sampleRate;
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) * dt;
    const double u = t / p.duration;
    const double frequency = p.baseFrequency + (endFrequency - p.baseFrequency) * u;
    const double tone = p.baseFrequency > 0.0 || endFrequency > 0.0 ? std::sin(phase) : 0.0;
    phase = std::fmod(phase + 2.0 * std::numbers::pi * frequency * dt, 2.0 * std::numbers::pi);
    const double white = noise.NextFloat01() * 2.0 - 1.0;
    const double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    const double fall = decay > 0.0 ? std::clamp((p.duration - t) / decay, 0.0, 1.0) : 1.0;
    const double mix = (1.0 - p.noiseAmount) * tone + p.noiseAmount * white;
    samples[i] = static_cast<float>(p.amplitude * rise * fall * mix);
  }
  return AudioClip::Create(std::move(name), p.sampleRate, 1, std::move(samples));
}

}  // namespace wk
