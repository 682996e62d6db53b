// Audio sources on the silent backend: playback time, its end, loops, one-shots, pausing, and
// playback on unscaled time.
#include <memory>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "support/engine_fixture.h"

namespace wk {
namespace {

// Plays clips of silent samples through AudioSource and checks its clock, which runs on unscaled
// time at 1/60 s a frame. The helper makes a mono clip of a given length, so a 1 s clip ends after
// 60 frames at normal pitch. The fixture's source has its clip set but does not start by itself;
// the tests call Play, step frames and read isPlaying, time and the one-shot count. The last tests
// cover build batches, positioned sounds and the limits on settings and clip data.
std::shared_ptr<AudioClip> SilentClip(const char* name, double seconds, int rate = 1000) {
  return AudioClip::Create(name, rate, 1, std::vector<float>(static_cast<size_t>(seconds * rate)));
}

class AudioSourceTest : public test::EngineTest {
 protected:
  std::shared_ptr<AudioClip> oneSecond = SilentClip("Player-Jump", 1.0);
  GameObject* go = nullptr;
  AudioSource* source = nullptr;

  void SetUp() override {
    go = engine.CreateGameObject("player");
    source = go->AddComponent<AudioSource>();
    // Keeps the source quiet until a test calls Play, so frame counts start from a known moment.
    source->playOnAwake = false;
    source->set_clip(oneSecond);
  }
};

struct PitchCase {
  float pitch;
  // 60 divided by pitch for the 1 s clip: pitch 2 ends after 30 frames, pitch 0.5 after 120.
  int framesToEnd;  // at 60 frames a second
};

class PitchLengthTest : public AudioSourceTest, public ::testing::WithParamInterface<PitchCase> {};

// Checks the frame before the end as well as the end itself, so stopping one frame early or late
// fails. Once stopped, the time is back at 0.
TEST_P(PitchLengthTest, NonLoopingSourceStopsAfterItsLengthOverPitch) {
  source->set_pitch(GetParam().pitch);
  source->Play();
  Frames(GetParam().framesToEnd - 1);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Pitches, PitchLengthTest,
                         ::testing::Values(PitchCase{1.0f, 60}, PitchCase{2.0f, 30}, PitchCase{0.5f, 120}));

TEST_F(AudioSourceTest, TimeCountsFromTheNextFrame) {
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  Frames(15);
  EXPECT_NEAR(source->time(), 0.25f, 1e-5f);
}

TEST_F(AudioSourceTest, LoopingSourceKeepsPlayingAndWraps) {
  source->loop = true;
  source->Play();
  // 2.5 s is two full loops and a half, so the time wraps to 0.5.
  Seconds(2.5);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, PlayOneShotSoundsBesideTheMainClipWithoutStoppingIt) {
  source->loop = true;
  source->Play();
  Frames(6);
  const auto bark = SilentClip("Bark", 0.25);
  source->PlayOneShot(bark, 0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip(), oneSecond);
  EXPECT_EQ(source->oneShotCount(), 1);
  // Exactly the 0.25 s of the one-shot. The main clip had 6 frames before it and now stands at 21.
  Frames(15);
  EXPECT_EQ(source->oneShotCount(), 0) << "the one-shot ended after its own length";
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 21.0f / 60.0f, 1e-4f) << "the main clip kept its own time";
}

// isPlaying speaks for the main clip alone, so a sounding one-shot does not change it. Stop ends
// one-shots too.
TEST_F(AudioSourceTest, OneShotOnAnIdleSourceLeavesItNotPlaying) {
  source->PlayOneShot(SilentClip("Bark", 0.25));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 1);
  source->Stop();
  EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsBeyondTheLimitReplaceTheOldest) {
  for (int i = 0; i < AudioSource::kMaxOneShots + 3; ++i) {
    source->PlayOneShot(SilentClip("Bark", 1.0));
    Frames(1);
  }
  // The three extra calls are not refused with an error; the count just stays at the limit.
  EXPECT_EQ(source->oneShotCount(), AudioSource::kMaxOneShots);
}

TEST_F(AudioSourceTest, KeepsPlayingAtTimeScaleZero) {
  engine.time().timeScale = 0.0f;
  source->Play();
  Frames(30);
  EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
  Frames(30);
  EXPECT_FALSE(source->isPlaying()) << "playback follows unscaled time";
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceAndUnPauseGoesOn) {
  source->Play();
  Frames(30);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // Twice the clip's length passes while paused and the time stays at 0.5, so after UnPause the
  // remaining half needs 30 more frames.
  Frames(120);
  EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Frames(30);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndAnotherClipStops) {
  source->Play();
  Frames(30);
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  EXPECT_TRUE(source->isPlaying());
  // Setting a different clip stops playback even if it is just as long.
  source->set_clip(SilentClip("Other", 1.0));
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SeekingIsClampedIntoTheClip) {
  source->Play();
  // Seeking moves the end as well: 0.75 s plus 15 frames reaches 1 s.
  source->set_time(0.75f);
  Frames(15);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  source->set_time(5.0f);
  // A seek past the end lands just inside the clip, not on its length, and a negative one lands on
  // 0.
  EXPECT_LT(source->time(), 1.0f);
  source->set_time(-1.0f);
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

// Play on a disabled source is dropped rather than queued, and a source stopped by deactivating
// its object does not resume when the object comes back.
TEST_F(AudioSourceTest, ADisabledSourceDoesNotPlayAndDisablingStops) {
  source->set_enabled(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  source->set_enabled(true);
  Frames(1);
  EXPECT_FALSE(source->isPlaying()) << "a refused Play is not remembered";
  source->Play();
  go->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  go->SetActive(true);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, APlayWithoutAClipDoesNothing) {
  source->set_clip(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  Frames(3);
}

// Inside Build a Play call is held back until the batch closes, unlike one on a disabled source,
// which is lost. The first source starts without a Play call because playOnAwake is on by default.
TEST_F(AudioSourceTest, PlayOnAwakeAndPlayInsideABuildBatchStartWhenTheBatchCloses) {
  AudioSource* automatic = nullptr;
  AudioSource* manual = nullptr;
  engine.Build([&] {
    GameObject* a = engine.CreateGameObject("bonfire");
    automatic = a->AddComponent<AudioSource>();
    automatic->set_clip(oneSecond);
    GameObject* b = engine.CreateGameObject("spitter");
    manual = b->AddComponent<AudioSource>();
    manual->playOnAwake = false;
    manual->set_clip(oneSecond);
    manual->Play();
    EXPECT_FALSE(manual->isPlaying());
  });
  EXPECT_TRUE(automatic->isPlaying());
  EXPECT_TRUE(manual->isPlaying());
}

TEST_F(AudioSourceTest, PlayClipAtPointPlaysAPositionedSoundAndCleansUp) {
  AudioSource::PlayClipAtPoint(SilentClip("Boom", 0.5), Vector3(3, 0, 4), 0.7f);
  // The call returns no handle here, so the temporary object is found by its name.
  GameObject* shot = engine.Find("One shot audio");
  ASSERT_NE(shot, nullptr);
  auto* s = shot->GetComponent<AudioSource>();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->spatialBlend(), 1.0f);
  EXPECT_FLOAT_EQ(s->volume(), 0.7f);
  EXPECT_FLOAT_EQ(shot->transform().position().x, 3.0f);
  // The 0.5 s clip lasts 30 frames; the object is still there after 29 and gone after the next,
  // along with its source.
  Frames(29);
  EXPECT_NE(engine.Find("One shot audio"), nullptr);
  Frames(1);
  EXPECT_EQ(engine.Find("One shot audio"), nullptr);
}

TEST_F(AudioSourceTest, SettingsAreClampedIntoTheirRanges) {
  source->set_volume(1.5f);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  source->set_volume(-1.0f);
  EXPECT_FLOAT_EQ(source->volume(), 0.0f);
  // Volume was 0 just before, so 0 here means the old value was kept.
  source->set_volume(std::nanf(""));
  EXPECT_FLOAT_EQ(source->volume(), 0.0f) << "a value that is not a number is ignored";
  source->set_pitch(9.0f);
  EXPECT_FLOAT_EQ(source->pitch(), 3.0f);
  source->set_spatialBlend(2.0f);
  EXPECT_FLOAT_EQ(source->spatialBlend(), 1.0f);
  source->set_maxDistance(50.0f);
  // A minimum above the maximum pulls the maximum up to 80; afterwards a maximum below the minimum
  // is held at 80.
  source->set_minDistance(80.0f);
  EXPECT_FLOAT_EQ(source->maxDistance(), 80.0f);
  source->set_maxDistance(10.0f);
  EXPECT_FLOAT_EQ(source->maxDistance(), 80.0f);
}

TEST(AudioClipTest, RefusesClipsItCannotPlay) {
  EXPECT_THROW(AudioClip("", 1000, 1, {}), std::invalid_argument);
  EXPECT_THROW(AudioClip("a", 0, 1, {}), std::invalid_argument);
  EXPECT_THROW(AudioClip("a", 1000, 3, {}), std::invalid_argument);
  // Three samples do not divide into stereo frames.
  EXPECT_THROW(AudioClip("a", 1000, 2, {0.1f, 0.2f, 0.3f}), std::invalid_argument);
  EXPECT_THROW(AudioClip("a", 1000, 1, {std::nanf("")}), std::invalid_argument);
  // 1000 samples over two channels are 500 frames, and 500 / 2000 is 0.25 s.
  const AudioClip stereo("s", 2000, 2, std::vector<float>(1000));
  EXPECT_EQ(stereo.frameCount(), 500u);
  EXPECT_FLOAT_EQ(stereo.length(), 0.25f);
}

}  // namespace
}  // namespace wk
