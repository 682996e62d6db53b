// Synthesised clips: the requested length, a shaped envelope, repeatable noise, checked input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/clip_synthesis.h"

namespace wk {
namespace {

// Loudest absolute sample in [from, to), or 0 for an empty range. Frame numbers serve as sample
// indices because these clips are mono; to must not exceed the sample count.
float Peak(const AudioClip& c, size_t from, size_t to) {
  float peak = 0.0f;
  for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(c.samples()[i]));
  return peak;
}

struct LengthCase {
  double duration;
  int sampleRate;
};

class SynthesisLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(SynthesisLengthTest, ProducesTheRequestedLength) {
  ClipSynthesis p;
  p.duration = GetParam().duration;
  p.sampleRate = GetParam().sampleRate;
  const auto clip = SynthesizeClip("Player-Eat-Sound", p);
  EXPECT_EQ(clip->name(), "Player-Eat-Sound");
  EXPECT_EQ(clip->frequency(), GetParam().sampleRate);
  EXPECT_EQ(clip->channels(), 1);
  // Half a sample of slack means the length must be rounded, not cut: 0.123456 s at 48000 Hz is
  // 5925.888 samples, so 5926 passes and 5925 would fail.
  EXPECT_NEAR(clip->lengthSeconds(), GetParam().duration, 0.5 / GetParam().sampleRate);
}

INSTANTIATE_TEST_SUITE_P(Lengths, SynthesisLengthTest,
                         ::testing::Values(LengthCase{0.05, 22050}, LengthCase{0.35, 22050}, LengthCase{1.2, 44100},
                                           LengthCase{3.0, 8000}, LengthCase{0.123456, 48000}));

TEST(ClipSynthesisTest, EnvelopeRisesAndFallsWithinTheAmplitude) {
  // At 10000 Hz the attack covers the first 1000 frames and the decay the last 2000, so the window
  // from 3000 to 7000 lies at full level. The noise is part of the mix and must not push the sum
  // past the amplitude.
  ClipSynthesis p{.duration = 1.0, .baseFrequency = 200, .noiseAmount = 0.3, .attack = 0.1, .decay = 0.2, .amplitude = 0.5,
                  .sampleRate = 10000};
  const auto c = SynthesizeClip("Tone", p);
  EXPECT_LE(Peak(*c, 0, c->frameCount()), 0.5f + 1e-6f);
  EXPECT_LT(Peak(*c, 0, 50), 0.05f) << "starts near silence";
  EXPECT_GT(Peak(*c, 3000, 7000), 0.3f) << "full in the middle";
  EXPECT_LT(Peak(*c, c->frameCount() - 50, c->frameCount()), 0.05f) << "ends near silence";
}

TEST(ClipSynthesisTest, NoiseIsRepeatableForASeedAndDiffersAcrossSeeds) {
  // A base frequency of 0 with full noise leaves no tone, so the samples compared are the noise
  // itself.
  ClipSynthesis p{.duration = 0.2, .baseFrequency = 0, .noiseAmount = 1.0};
  const auto a = SynthesizeClip("Hiss", p);
  const auto b = SynthesizeClip("Hiss", p);
  p.seed = 2;
  const auto c = SynthesizeClip("Hiss", p);
  EXPECT_EQ(a->samples(), b->samples());
  EXPECT_NE(a->samples(), c->samples());
}

TEST(ClipSynthesisTest, AnEnvelopeLongerThanTheClipIsShortened) {
  // Attack and decay ask for 0.6 s of a 0.2 s clip. Unshortened, a linear rise would be a third
  // done at the middle, frame 1000, and the peak there would stay low.
  ClipSynthesis p{.duration = 0.2, .baseFrequency = 300, .attack = 0.3, .decay = 0.3, .sampleRate = 10000};
  const auto c = SynthesizeClip("Short", p);
  EXPECT_GT(Peak(*c, 900, 1100), 0.6f) << "the rise and the fall meet in the middle";
}

TEST(ClipSynthesisTest, RefusesParametersOutOfRange) {
  EXPECT_THROW(SynthesizeClip("x", {.duration = 0.0}), std::invalid_argument);
  EXPECT_THROW(SynthesizeClip("x", {.duration = 1e6}), std::invalid_argument);
  // The tone lies above half the sample rate, 11025 Hz, and could not be represented.
  EXPECT_THROW(SynthesizeClip("x", {.baseFrequency = 20000, .sampleRate = 22050}), std::invalid_argument);
  EXPECT_THROW(SynthesizeClip("x", {.noiseAmount = 1.5}), std::invalid_argument);
  EXPECT_THROW(SynthesizeClip("x", {.attack = -1}), std::invalid_argument);
  EXPECT_THROW(SynthesizeClip("x", {.amplitude = 2}), std::invalid_argument);
  EXPECT_THROW(SynthesizeClip("x", {.sampleRate = 100}), std::invalid_argument);
  EXPECT_THROW(SynthesizeClip("", {}), std::invalid_argument);
}

}  // namespace
}  // namespace wk
