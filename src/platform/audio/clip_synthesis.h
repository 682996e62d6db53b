#pragma once
// Clip synthesis: short envelopes of a tone and noise, from which content makes every clip the
// game asks for. The tone is a sine that glides from baseFrequency to endFrequency; noiseAmount
// of it is replaced by white noise (seeded, so the same parameters always give the same clip).
// The envelope rises linearly over `attack` seconds and falls linearly to silence over the last
// `decay` seconds; when the two together exceed the duration both are shortened in proportion.
// Samples are worked out in float.
//
//   ClipSynthesis jump{.duration = 0.35, .baseFrequency = 320, .endFrequency = 520, .noiseAmount = 0.2};
//   engine.resources().RegisterAsset<AudioClip>("Sounds/Player-Jump", SynthesizeClip("Player-Jump", jump));
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace wk {

struct ClipSynthesis {
  double duration = 0.5;        // seconds, above 0 and at most 600
  double baseFrequency = 440;   // Hz; 0 for noise only
  double endFrequency = -1;     // Hz at the end; below 0 keeps baseFrequency
  double noiseAmount = 0;       // 0 … 1
  double attack = 0.01;         // seconds, 0 or above
  double decay = 0.1;           // seconds, 0 or above
  double amplitude = 0.8;       // peak, 0 … 1
  int sampleRate = 22050;       // 8000 … 192000
  uint32_t seed = 1;
};

// Throws std::invalid_argument (naming the clip) for a parameter outside the ranges above or a
// frequency at or above half the sample rate.
void CheckSynthesis(const std::string& name, const ClipSynthesis& params);
// round(duration × sampleRate) frames, at least one.
size_t SynthesisFrames(const ClipSynthesis& params);
// The mono samples of checked parameters.
std::vector<float> SynthesizeSamples(const ClipSynthesis& params);
// A mono clip of those samples, made at once. Throws as CheckSynthesis does.
std::shared_ptr<AudioClip> SynthesizeClip(std::string name, const ClipSynthesis& params);

}  // namespace wk
