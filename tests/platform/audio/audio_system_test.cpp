// What the audio system hands a sound device each frame, and how loudness falls with distance.
#include <memory>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_rolloff.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "support/engine_fixture.h"

namespace wk {
namespace {

// A device stand-in: keeps what it was given.
class RecordingBackend : public AudioBackend {
 public:
  // Points at the fixture's vector, because the audio system takes ownership of the backend and
  // the snapshots must be readable from outside it.
  std::vector<AudioMixSnapshot>* received;
  explicit RecordingBackend(std::vector<AudioMixSnapshot>* r) : received(r) {}
  bool producesSound() const override { return true; }
  void Submit(const AudioMixSnapshot& s) override { received->push_back(s); }
};

class AudioSystemTest : public test::EngineTest {
 protected:
  std::vector<AudioMixSnapshot> received;
  // 2000 mono samples at 1000 Hz make two seconds of silence, long enough to hold the jump to 1.0
  // s and the ten-frame run below without reaching the end.
  std::shared_ptr<AudioClip> clip = AudioClip::Create("Music", 1000, 1, std::vector<float>(2000));

  void SetUp() override { AudioSystem::Ensure(engine).SetBackend(std::make_unique<RecordingBackend>(&received)); }

  AudioSource* Source(const char* name, Vector3 at = {}) {
    GameObject* go = engine.CreateGameObject(name);
    go->transform().SetPosition(at);
    auto* s = go->AddComponent<AudioSource>();
    // With playOnAwake off a source sounds when a test plays it, which keeps the idle source out
    // of the voice count.
    s->playOnAwake = false;
    s->set_clip(clip);
    return s;
  }
  // Needs a submitted snapshot first, since back() on an empty vector is undefined. The reference
  // points into the vector, which a later frame may reallocate, so ids compared across frames are
  // copied out.
  const AudioMixSnapshot& Last() const { return received.back(); }
};

// Of the four sources, the playing and the muted one become voices, in the order they were
// created; the paused and the idle one are left out.
TEST_F(AudioSystemTest, OnlySoundingVoicesAreHandedOver) {
  AudioSource* music = Source("music", {1, 2, 3});
  music->loop = true;
  music->set_volume(0.5f);
  music->set_pitch(1.5f);
  music->set_spatialBlend(0.25f);
  music->rolloffMode = AudioRolloffMode::kLinear;
  music->Play();
  AudioSource* paused = Source("paused");
  paused->Play();
  paused->Pause();
  Source("idle");
  AudioSource* muted = Source("muted");
  muted->mute = true;
  muted->Play();
  Frames(1);
  ASSERT_EQ(Last().voiceCount, 2);
  const AudioVoice& v = Last().voices[0];
  EXPECT_EQ(v.clip, clip);
  EXPECT_FLOAT_EQ(v.volume, 0.5f);
  EXPECT_FLOAT_EQ(v.pitch, 1.5f);
  EXPECT_TRUE(v.loop);
  EXPECT_FLOAT_EQ(v.spatialBlend, 0.25f);
  EXPECT_EQ(v.rolloffMode, AudioRolloffMode::kLinear);
  EXPECT_FLOAT_EQ(v.position.z, 3.0f);
  EXPECT_FLOAT_EQ(Last().voices[1].volume, 0.0f) << "muted voices keep their place, silently";
}

TEST_F(AudioSystemTest, OneShotsAreVoicesOfTheirOwnAtTheScaledVolume) {
  AudioSource* s = Source("sfx");
  s->set_volume(0.8f);
  s->PlayOneShot(clip, 0.5f);
  Frames(1);
  ASSERT_EQ(Last().voiceCount, 1);
  // The source's 0.8 times the shot's 0.5 is 0.4.
  EXPECT_FLOAT_EQ(Last().voices[0].volume, 0.4f);
  EXPECT_FALSE(Last().voices[0].loop);
}

TEST_F(AudioSystemTest, AVoiceKeepsItsIdUntilItRestartsOrJumps) {
  AudioSource* s = Source("music");
  s->Play();
  Frames(1);
  const uint64_t first = Last().voices[0].id;
  Frames(3);
  EXPECT_EQ(Last().voices[0].id, first);
  EXPECT_NEAR(Last().voices[0].time, 4.0 / 60.0, 1e-6) << "played before the first frame: four frames of playback";
  // Seeking a playing source gives its voice a new id, so a changed id marks a break in playback.
  // The Play further down does the same, although the source is already playing.
  s->set_time(1.0f);
  Frames(1);
  const uint64_t jumped = Last().voices[0].id;
  EXPECT_NE(jumped, first);
  s->Play();
  Frames(1);
  EXPECT_NE(Last().voices[0].id, jumped);
}

TEST_F(AudioSystemTest, TheMostRecentlyEnabledListenerIsHeard) {
  Source("music")->Play();
  Frames(1);
  EXPECT_FALSE(Last().listener.present) << "no listener yet";
  GameObject* mainCamera = engine.CreateGameObject("Main Camera");
  mainCamera->AddComponent<AudioListener>();
  GameObject* cutScene = engine.CreateGameObject("CutSceneCamera");
  cutScene->transform().SetPosition({0, 10, 0});
  cutScene->transform().SetEulerAngles({0, 90, 0});
  auto* cutListener = cutScene->AddComponent<AudioListener>();
  Frames(1);
  EXPECT_TRUE(Last().listener.present);
  EXPECT_FLOAT_EQ(Last().listener.position.y, 10.0f);
  EXPECT_NEAR(Last().listener.right.z, -1.0f, 1e-5f) << "turned a quarter to the right, its right points back";
  cutListener->set_enabled(false);
  Frames(1);
  EXPECT_FLOAT_EQ(Last().listener.position.y, 0.0f) << "back to the main camera";
}

TEST_F(AudioSystemTest, TheSilentBackendGetsNoSnapshots) {
  AudioSystem& system = *engine.GetSystem<AudioSystem>();
  // Replaces the recording backend before a frame has run, so received starts out empty. Ten
  // frames are a sixth of a second of a two-second clip: the source still counts as playing while
  // lastSnapshot stays without voices.
  system.SetBackend(nullptr);
  AudioSource* s = Source("music");
  s->Play();
  Frames(10);
  EXPECT_TRUE(received.empty());
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(system.lastSnapshot().voiceCount, 0);
}

TEST_F(AudioSystemTest, SourcesCreatedInsideAnotherSystemsCallbackAreSafe) {
  // The first source of an engine creates the audio system; a second engine with a system that
  // creates it from its own frame callback must not disturb the frame loop.
  Engine other;
  struct Spawner : EngineSystem {
    Engine* engine;
    explicit Spawner(Engine* e) : engine(e) {}
    void OnLateFrame() override {
      // Runs in the middle of the engine's late-frame loop, so adding the source also adds the
      // audio system to the systems being looped over. The Find check limits this to the first
      // frame.
      if (!engine->Find("spawned")) engine->CreateGameObject("spawned")->AddComponent<AudioSource>();
    }
  };
  struct Bystander : EngineSystem {
    int lateFrames = 0;
    void OnLateFrame() override { ++lateFrames; }
  };
  other.AddSystem<Spawner>(&other);
  // Added after the spawner, so a loop upset by the new system would show here as a missed or
  // repeated call.
  auto& bystander = other.AddSystem<Bystander>();
  other.Frame(1.0 / 60.0);
  other.Frame(1.0 / 60.0);
  EXPECT_NE(other.GetSystem<AudioSystem>(), nullptr);
  EXPECT_EQ(bystander.lateFrames, 2);
}

struct RolloffCase {
  AudioRolloffMode mode;
  float distance;
  float gain;
};

class RolloffTest : public ::testing::TestWithParam<RolloffCase> {};

TEST_P(RolloffTest, GainAtDistance) {
  EXPECT_NEAR(RolloffGain(GetParam().mode, 2.0f, 50.0f, GetParam().distance), GetParam().gain, 1e-6f);
}

// With a minimum of 2 and a maximum of 50, linear gain is (50 - d) / 48, held between 0 and 1: at
// 26 that is 24 / 48 = 0.5. Logarithmic gain is 2 / d, so 8 gives 0.25. It does not drop to zero
// at the maximum: 100 still gives 0.04.
INSTANTIATE_TEST_SUITE_P(Curves, RolloffTest,
                         ::testing::Values(RolloffCase{AudioRolloffMode::kLinear, 1.0f, 1.0f},
                                           RolloffCase{AudioRolloffMode::kLinear, 26.0f, 0.5f},
                                           RolloffCase{AudioRolloffMode::kLinear, 50.0f, 0.0f},
                                           RolloffCase{AudioRolloffMode::kLinear, 80.0f, 0.0f},
                                           RolloffCase{AudioRolloffMode::kLogarithmic, 2.0f, 1.0f},
                                           RolloffCase{AudioRolloffMode::kLogarithmic, 8.0f, 0.25f},
                                           RolloffCase{AudioRolloffMode::kLogarithmic, 100.0f, 0.04f}));

}  // namespace
}  // namespace wk
