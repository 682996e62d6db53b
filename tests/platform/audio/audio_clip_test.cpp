// Clips whose samples are made when first needed: their length is known at once, the samples are
// made once whoever asks first, and a device gets them made; a run that never sounds a clip never
// makes it.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "support/engine_fixture.h"

namespace wk {
namespace {

// Gives lazily made clips a renderer that counts its own runs, so the tests can tell when samples
// are made and how often. The first tests read a clip directly, from one thread, from four at
// once, and with a renderer that returns too few samples. The playback tests put such a clip on an
// AudioSource and compare a run without a sound device to one whose backend says it produces
// sound.
struct CountingRenderer {
  // A pointer, so copies of the renderer share one count; the counter must outlive every clip that
  // may still render.
  std::atomic<int>* calls;
  // Counts samples over all channels: 1500 stereo frames need 3000.
  size_t count;
  std::vector<float> operator()() const {
    ++*calls;
    std::vector<float> s(count);
    // A repeating ramp that can be checked at any index: 8 % 7 = 1 gives 0.1, and 13 % 7 = 6 gives
    // 0.6.
    for (size_t i = 0; i < count; ++i) s[i] = static_cast<float>(i % 7) * 0.1f;
    return s;
  }
};

TEST(LazyClipTest, KnowsItsLengthAtOnceAndMakesItsSamplesOnceWhenFirstRead) {
  std::atomic<int> calls{0};
  auto clip = AudioClip::CreateLazy("Hum", 1000, 2, 1500, CountingRenderer{&calls, 3000});
  EXPECT_EQ(clip->frameCount(), 1500u);
  EXPECT_DOUBLE_EQ(clip->lengthSeconds(), 1.5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(clip->samples().size(), 3000u);
  EXPECT_FLOAT_EQ(clip->samples()[8], 0.1f);
  clip->Prepare();
  EXPECT_EQ(calls, 1);
}

TEST(LazyClipTest, ThreadsAskingTogetherShareOneMaking) {
  std::atomic<int> calls{0};
  auto clip = AudioClip::CreateLazy("Hum", 1000, 1, 200000, CountingRenderer{&calls, 200000});
  std::vector<std::thread> readers;
  std::atomic<int> right{0};
  for (int i = 0; i < 4; ++i) {
    // Each thread adds 1 if it saw the full clip, so the checks can wait until all have joined.
    readers.emplace_back([&] { right += clip->samples().size() == 200000u && clip->samples()[13] > 0.5f; });
  }
  for (std::thread& t : readers) t.join();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(right, 4);
}

// 99 samples cannot fill 100 mono frames, which shows only once they are made. The failure is not
// remembered: both requests run the renderer again, hence two calls.
TEST(LazyClipTest, SamplesThatDoNotFitAreRefusedWhereReadAndMadeAgainWhenAsked) {
  std::atomic<int> calls{0};
  auto clip = AudioClip::CreateLazy("Short", 1000, 1, 100, CountingRenderer{&calls, 99});
  EXPECT_THROW(clip->samples(), std::logic_error);
  EXPECT_THROW(clip->Prepare(), std::logic_error);
  EXPECT_EQ(calls, 2);
  EXPECT_THROW(AudioClip::CreateLazy("", 1000, 1, 10, CountingRenderer{&calls, 10}), std::invalid_argument);
  EXPECT_THROW(AudioClip::CreateLazy("NoRenderer", 1000, 1, 10, nullptr), std::invalid_argument);
}

class SoundingBackend : public AudioBackend {
 public:
  int voices = 0;
  // The answer that makes the audio system have clips rendered.
  bool producesSound() const override { return true; }
  void Submit(const AudioMixSnapshot& s) override { voices = s.voiceCount; }
};

class LazyClipPlaybackTest : public test::EngineTest {
 protected:
  // Declared before clip, so it is destroyed after the clip that points at it.
  std::atomic<int> calls{0};
  std::shared_ptr<AudioClip> clip = AudioClip::CreateLazy("Music", 1000, 1, 5000, CountingRenderer{&calls, 5000});

  AudioSource* Playing() {
    auto* s = engine.CreateGameObject("music")->AddComponent<AudioSource>();
    s->set_clip(clip);
    s->loop = true;
    s->Play();
    return s;
  }
};

// Playback needs just the length, which is known without samples.
TEST_F(LazyClipPlaybackTest, WithoutASoundDeviceAPlayingClipIsNeverMade) {
  AudioSource* s = Playing();
  Frames(30);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(calls, 0);
}

TEST_F(LazyClipPlaybackTest, ADeviceGetsTheClipMadeOnTheMainThread) {
  auto backend = std::make_unique<SoundingBackend>();
  // Taken before the move, after which the audio system owns the backend.
  SoundingBackend* device = backend.get();
  AudioSystem::Ensure(engine).SetBackend(std::move(backend));
  Playing();
  Frames(1);
  EXPECT_EQ(device->voices, 1);
  EXPECT_EQ(calls, 1) << "made before the snapshot left for the device's thread";
  Frames(5);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace wk
