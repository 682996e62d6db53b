// The desktop mixer, called directly into a buffer: volume, roll-off, panning, pitch and
// resampling, loop wrap, and read positions kept across callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "desktop/audio/audio_mixer.h"

namespace wk {
namespace {

// At 1000 frames a second one frame lasts a millisecond, so a time of 0.010 s is frame 10.
constexpr int kRate = 1000;

// Each sample tells its own frame number: an output of 0.14 means that clip frame 14 was read.
std::shared_ptr<AudioClip> Ramp(int frames, int rate = kRate) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = 0.01f * static_cast<float>(i);
  return AudioClip::Create("ramp", rate, 1, std::move(s));
}

// A level signal makes the output equal to the gain times the value, wherever the clip is read.
std::shared_ptr<AudioClip> Constant(int frames, float value) {
  return AudioClip::Create("dc", kRate, 1, std::vector<float>(static_cast<size_t>(frames), value));
}

// Tests fill the snapshot through Add and render it with Mix. Output is interleaved stereo, so
// frame f has its left sample at 2 * f and its right one at 2 * f + 1. The mixer lives for the
// whole test, so read positions carry over from one Mix to the next.
class AudioMixerTest : public ::testing::Test {
 protected:
  AudioMixer mixer{kRate};
  AudioMixSnapshot snapshot;

  void SetUp() override {
    snapshot.listener.present = true;
    snapshot.listener.right = Vector3(1, 0, 0);
  }
  AudioVoice& Add(std::shared_ptr<AudioClip> clip, uint64_t id = 1) {
    AudioVoice& v = snapshot.voices[static_cast<size_t>(snapshot.voiceCount++)];
    // Tests reuse slots by setting voiceCount back to 0, so the settings of the earlier voice are
    // wiped here.
    v = AudioVoice{};
    v.id = id;
    v.clip = std::move(clip);
    return v;
  }
  std::vector<float> Mix(int frames) {
    // The buffer starts at 99, far from any expected level, so a sample the mixer failed to write
    // shows up.
    std::vector<float> out(2 * static_cast<size_t>(frames), 99.0f);
    mixer.Mix(snapshot, out.data(), frames);
    return out;
  }
};

TEST_F(AudioMixerTest, FlatVoiceAtVolumeAndMasterOnBothSides) {
  Add(Constant(100, 0.8f)).volume = 0.5f;
  snapshot.masterVolume = 0.5f;
  const std::vector<float> out = Mix(4);
  // 0.8 * 0.5 * 0.5 = 0.2: clip level, voice volume and master volume multiply.
  for (float s : out) EXPECT_FLOAT_EQ(s, 0.2f);
}

struct SpatialCase {
  const char* label;
  Vector3 position;
  AudioRolloffMode mode;
  float blend;
  float left;
  float right;
};

class SpatialMixTest : public AudioMixerTest, public ::testing::WithParamInterface<SpatialCase> {};

// With distances 1 to 11, the linear slope at 6 gives (11 - 6) / (11 - 1) = 0.5, and the
// logarithmic one at 4 gives 1 / 4 = 0.25. A blend of 0.5 at 6 to the right moves the level
// halfway from 1 to 0.5, which is 0.75, and the left side keeps half of that, 0.375.
TEST_P(SpatialMixTest, RollOffAndPanAgainstTheListener) {
  const SpatialCase& c = GetParam();
  AudioVoice& v = Add(Constant(100, 1.0f));
  v.position = c.position;
  v.rolloffMode = c.mode;
  v.spatialBlend = c.blend;
  v.minDistance = 1.0f;
  v.maxDistance = 11.0f;
  const std::vector<float> out = Mix(1);
  EXPECT_NEAR(out[0], c.left, 1e-5f);
  EXPECT_NEAR(out[1], c.right, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpatialMixTest,
    ::testing::Values(
        // Straight ahead, halfway along the linear slope: half level, centred.
        SpatialCase{"LinearAhead", {0, 0, 6}, AudioRolloffMode::kLinear, 1.0f, 0.5f, 0.5f},
        SpatialCase{"LinearBeyondMax", {0, 0, 20}, AudioRolloffMode::kLinear, 1.0f, 0.0f, 0.0f},
        SpatialCase{"LogarithmicAhead", {0, 0, 4}, AudioRolloffMode::kLogarithmic, 1.0f, 0.25f, 0.25f},
        // Hard right within min distance: only the right channel.
        SpatialCase{"HardRight", {1, 0, 0}, AudioRolloffMode::kLinear, 1.0f, 0.0f, 1.0f},
        SpatialCase{"HardLeft", {-1, 0, 0}, AudioRolloffMode::kLinear, 1.0f, 1.0f, 0.0f},
        // Half blended: half the roll-off and half the pan.
        SpatialCase{"HalfBlendRight", {6, 0, 0}, AudioRolloffMode::kLinear, 0.5f, 0.75f * 0.5f, 0.75f},
        SpatialCase{"FlatIgnoresDistance", {100, 0, 0}, AudioRolloffMode::kLinear, 0.0f, 1.0f, 1.0f}),
    [](const ::testing::TestParamInfo<SpatialCase>& info) { return std::string(info.param.label); });

TEST_F(AudioMixerTest, PanFollowsTheListenersRightHandSide) {
  snapshot.listener.position = Vector3(10, 0, 0);
  snapshot.listener.right = Vector3(0, 0, -1);  // facing +X: its right is -Z
  AudioVoice& v = Add(Constant(100, 1.0f));
  v.spatialBlend = 1.0f;
  // The source shares the listener's X and lies only towards -Z. Panning by the world's X axis
  // would centre it; panning by the listener's right vector puts it fully right.
  v.position = Vector3(10, 0, -0.5f);
  const std::vector<float> out = Mix(1);
  EXPECT_NEAR(out[0], 0.0f, 1e-6f);
  EXPECT_NEAR(out[1], 1.0f, 1e-6f);
}

TEST_F(AudioMixerTest, NoListenerIsSilence) {
  snapshot.listener.present = false;
  Add(Constant(100, 1.0f));
  for (float s : Mix(8)) EXPECT_EQ(s, 0.0f);
}

TEST_F(AudioMixerTest, LoopingVoiceWrapsRoundAndANonLoopingOneEnds) {
  AudioVoice& looped = Add(Ramp(4), 1);
  looped.loop = true;
  std::vector<float> out = Mix(10);
  // Ten output frames from a four-frame clip wrap twice, at frames 4 and 8.
  const float expected[] = {0.0f, 0.01f, 0.02f, 0.03f, 0.0f, 0.01f, 0.02f, 0.03f, 0.0f, 0.01f};
  for (int f = 0; f < 10; ++f) EXPECT_NEAR(out[2 * static_cast<size_t>(f)], expected[f], 1e-6f) << "frame " << f;

  snapshot.voiceCount = 0;
  // The new id makes this a fresh voice that reads from frame 0 rather than one continuing the
  // looped voice.
  Add(Ramp(4), 2);
  out = Mix(6);
  // Index 6 is the left sample of frame 3, the clip's last; indices 8 and 10 are frames 4 and 5,
  // past its end.
  EXPECT_NEAR(out[6], 0.03f, 1e-6f);
  EXPECT_EQ(out[8], 0.0f) << "after its last frame a clip that does not loop is silent";
  EXPECT_EQ(out[10], 0.0f);
}

TEST_F(AudioMixerTest, PitchAndClipRateSetTheReadStepWithInterpolation) {
  // The read step is pitch times clip rate over output rate: 2 * 1000 / 1000 = 2, so output frames
  // 1 and 2 read clip frames 2 and 4.
  Add(Ramp(100)).pitch = 2.0f;
  std::vector<float> out = Mix(3);
  EXPECT_NEAR(out[2], 0.02f, 1e-6f) << "pitch 2 reads every second frame";
  EXPECT_NEAR(out[4], 0.04f, 1e-6f);

  snapshot.voiceCount = 0;
  // The step is 500 / 1000 = 0.5, so output frame 1 falls halfway between 0 and 0.01, and frame 2
  // lands on clip frame 1.
  Add(Ramp(100, kRate / 2), 7);  // a clip at half the output rate
  out = Mix(3);
  EXPECT_NEAR(out[2], 0.005f, 1e-6f) << "between two clip frames";
  EXPECT_NEAR(out[4], 0.01f, 1e-6f);
}

TEST_F(AudioMixerTest, AKnownVoiceContinuesWhereItWasAndANewIdStartsAtItsTime) {
  Add(Ramp(100), 5).time = 0.010;  // starts at clip frame 10
  std::vector<float> out = Mix(4);
  EXPECT_NEAR(out[0], 0.10f, 1e-6f);
  snapshot.voices[0].time = 0.0;  // the main thread's estimate, ignored for a voice already playing
  out = Mix(2);
  // Starting at frame 10, the first call read four frames, so this one goes on at frame 14.
  EXPECT_NEAR(out[0], 0.14f, 1e-6f);
  snapshot.voices[0].id = 6;  // a restart or a jump
  out = Mix(1);
  EXPECT_NEAR(out[0], 0.0f, 1e-6f);
  // Id 5 is no longer in the snapshot, so its read position has been dropped and only id 6 is
  // tracked.
  EXPECT_EQ(mixer.trackedVoices(), 1);
}

TEST_F(AudioMixerTest, StereoClipsKeepTheirSidesAndTheSumIsClipped) {
  Add(AudioClip::Create("stereo", kRate, 2, {0.2f, -0.4f, 0.2f, -0.4f}));
  Add(Constant(2, 0.9f), 2);
  Add(Constant(2, 0.9f), 3);
  const std::vector<float> out = Mix(1);
  EXPECT_FLOAT_EQ(out[0], 1.0f) << "0.2 + 0.9 + 0.9 clipped";
  // The right side sums to -0.4 + 0.9 + 0.9 = 1.4, which is clipped as well.
  EXPECT_FLOAT_EQ(out[1], 1.0f);
  snapshot.voiceCount = 1;
  // A new id starts the stereo clip again, now alone, so its two sides can be checked without
  // clipping.
  snapshot.voices[0].id = 9;
  const std::vector<float> alone = Mix(1);
  EXPECT_FLOAT_EQ(alone[0], 0.2f);
  EXPECT_FLOAT_EQ(alone[1], -0.4f);
}

TEST_F(AudioMixerTest, MutedVoiceStillMovesOn) {
  AudioVoice& v = Add(Ramp(100), 4);
  v.volume = 0.0f;
  Mix(10);
  v.volume = 1.0f;
  const std::vector<float> out = Mix(1);
  // The ten muted frames were still counted, so the voice is heard from frame 10 on.
  EXPECT_NEAR(out[0], 0.10f, 1e-6f);
}

}  // namespace
}  // namespace wk
