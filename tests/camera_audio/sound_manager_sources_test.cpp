// The sources the sound manager builds at start, where they sit, and the two volumes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera_audio/sound_manager_fixture.h"
#include "platform/scene/engine.h"

namespace wk {
namespace {

using test::SoundManagerTest;

// Checks the audio sources the manager builds when it starts, by order, owner, clip, volume and
// looping, and then how the two stored volumes reach them. The first group of tests leaves the
// start to the test body, so that tags and registered clips can be changed before Start reads
// them. The volume group adds two extra background sources on another object and starts the
// manager in SetUp. From there the sources fall into two groups: the background source and the
// extras follow the music volume, and the other long-lived sources follow the effects volume.
struct ExpectedSource {
  const char* clip;  // name of the clip it holds
  float volume;
  bool loop;
};

// A null source and a source without a clip both give "(none)", so a failed expectation prints a
// readable name where a dereference would crash the test.
std::string ClipName(const AudioSource* s) { return s && s->clip() ? s->clip()->name() : "(none)"; }

TEST_F(SoundManagerTest, StartBuildsTheLongLivedSourcesInOrderOnTheMainCamera) {
  StartManager();
  // Row order matters: row i is compared with the camera's source i and with
  // LongLivedSources()[i], so a new source needs its row at the same position. The call row is
  // "call1" and not "ClanCall", because that source holds the first call clip until a clan call
  // replaces it.
  const std::vector<ExpectedSource> expected = {
      {"Eat", kSfx, false},
      {"LowEnergy", kSfx, false},
      {"Task", kSfx, false},
      {"LogTouch", kSfx, false},
      {"Drink", kSfx, true},
      {"Menu-Music", kMusic, true},
      {"BossAttack", kSfx, false},
      {"Mushroom", kSfx, false},
      {"Invincibility", kSfx, false},
      {"HealthRecharge", kSfx, false},
      {"call1", kSfx, false},
      {"ClanFound", kSfx, false},
      {"ButtonClick", kSfx, false},
      {"Quest", kSfx, false},
      {"FoodEaten", kSfx, false},
      {"NewQuest", kSfx, false},
      {"NewItemPurchase", kSfx, false},
  };
  const std::vector<AudioSource*> sources = CameraSources();
  // This has to be fatal, because the loop below indexes sources by the size of expected.
  ASSERT_EQ(sources.size(), expected.size());
  EXPECT_TRUE(host->GetComponents<AudioSource>().empty()) << "nothing on the manager's own object";
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("source " + std::to_string(i) + " (" + expected[i].clip + ")");
    const AudioSource* s = sources[i];
    EXPECT_EQ(ClipName(s), expected[i].clip);
    EXPECT_FLOAT_EQ(s->volume(), expected[i].volume);
    EXPECT_EQ(s->loop, expected[i].loop);
    EXPECT_FALSE(s->playOnAwake);
    EXPECT_EQ(s->rolloffMode, AudioRolloffMode::kLinear);
    EXPECT_FLOAT_EQ(s->spatialBlend(), 0.0f);
    EXPECT_EQ(s->isPlaying(), s == sounds->backgroundSource()) << "only the menu music plays at start";
    EXPECT_EQ(sounds->LongLivedSources()[i], s);
  }
}

TEST_F(SoundManagerTest, WithoutAMainCameraTheSourcesSitOnTheManagersObject) {
  // The tag is taken away before the first frame, since Start is when the manager looks for the
  // main camera; afterwards the sources would already be on it.
  camera->set_tag("Untagged");
  StartManager();
  EXPECT_TRUE(CameraSources().empty());
  EXPECT_EQ(host->GetComponents<AudioSource>().size(), SoundManager::kLongLivedSourceCount);
  EXPECT_TRUE(sounds->backgroundSource()->isPlaying());
}

TEST_F(SoundManagerTest, RegisteredMenuMusicAndCallClipsReplaceTheScenesAndCallsOrderByNumber) {
  ResourceRegistry& res = engine.resources();
  // Registered out of order and with a two-digit number, because a plain text sort would put _10
  // before _2. Only ordering by the number gives 1, 2, 10.
  for (const char* n : {"Player-Call-Sound_10", "Player-Call-Sound_2", "Player-Call-Sound_1"}) {
    res.RegisterAsset<AudioClip>(std::string("Sounds/Call/") + n, test::SilentClip(n, 0.2));
  }
  res.RegisterAsset<AudioClip>("Sounds/Menu-Music", test::SilentClip("Menu-Music", 2.0));
  StartManager();
  std::vector<std::string> calls;
  for (const auto& c : sounds->callClips) calls.push_back(c->name());
  EXPECT_THAT(calls, ::testing::ElementsAre("Player-Call-Sound_1", "Player-Call-Sound_2", "Player-Call-Sound_10"));
  EXPECT_EQ(ClipName(sounds->callSource()), "Player-Call-Sound_1");
  EXPECT_EQ(ClipName(sounds->backgroundSource()), "Menu-Music");
  EXPECT_TRUE(sounds->backgroundSource()->isPlaying());
}

TEST_F(SoundManagerTest, GetAudioSourceMakesAQuietFlatSourceOnTheCamera) {
  const auto clip = test::SilentClip("custom", 1.0);
  // No frame has run yet, so the manager has not started; the source must land on the camera
  // without relying on anything Start sets up.
  AudioSource* s = sounds->GetAudioSource(clip, 0.45f);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(&s->gameObject(), camera);
  EXPECT_EQ(s->clip(), clip);
  EXPECT_FLOAT_EQ(s->volume(), 0.45f);
  EXPECT_FALSE(s->loop);
  EXPECT_FALSE(s->playOnAwake);
  EXPECT_EQ(s->rolloffMode, AudioRolloffMode::kLinear);
  Frames(2);
  EXPECT_FALSE(s->isPlaying()) << "nothing plays until asked";
}

// ---- Volumes ---------------------------------------------------------------------------------

class SoundManagerVolumeTest : public SoundManagerTest {
 protected:
  GameObject* ambience = nullptr;
  AudioSource* extraA = nullptr;
  AudioSource* extraB = nullptr;

  void SetUp() override {
    SoundManagerTest::SetUp();
    ambience = engine.CreateGameObject("Waterfall");
    extraA = ambience->AddComponent<AudioSource>();
    extraB = ambience->AddComponent<AudioSource>();
    extraA->set_volume(1.0f);
    extraB->set_volume(1.0f);
    // The list has to be filled before StartManager, because Start is what passes the music volume
    // on. The extras begin at 1.0, so finding them at 0.6 proves that it did.
    sounds->extraBackgroundSources = {extraA, extraB};
    StartManager();
  }

  std::vector<AudioSource*> EffectSources() const {
    std::vector<AudioSource*> out;
    for (AudioSource* s : sounds->LongLivedSources()) {
      if (s != sounds->backgroundSource()) out.push_back(s);
    }
    return out;
  }
};

TEST_F(SoundManagerVolumeTest, ExtraBackgroundSourcesTakeTheMusicVolumeAtStart) {
  EXPECT_FLOAT_EQ(extraA->volume(), kMusic);
  EXPECT_FLOAT_EQ(extraB->volume(), kMusic);
}

TEST_F(SoundManagerVolumeTest, ApplyVolumeSetsTheStoredEffectsVolumeEverywhereButTheMusicAndRaisesTheEvent) {
  std::vector<float> heard;
  // The listener writes to a local, so it must be taken off before heard goes out of scope; the
  // token returned here is what Remove needs for that.
  const EventToken token = sounds->AdjustVolume.Add([&heard](float v) { heard.push_back(v); });
  Controller::SetSFXValue(0.9f);
  sounds->ApplyVolume();
  EXPECT_THAT(heard, ::testing::ElementsAre(0.9f));
  for (AudioSource* s : EffectSources()) EXPECT_FLOAT_EQ(s->volume(), 0.9f) << ClipName(s);
  EXPECT_FLOAT_EQ(sounds->backgroundSource()->volume(), kMusic);
  EXPECT_FLOAT_EQ(extraA->volume(), kMusic);

  EXPECT_TRUE(sounds->AdjustVolume.Remove(token));
  // Zero is a real stored volume and must be applied as such, not read as a missing value that
  // falls back to some default.
  Controller::SetSFXValue(0.0f);
  sounds->ApplyVolume();
  EXPECT_THAT(heard, ::testing::ElementsAre(0.9f)) << "a removed listener hears nothing more";
  for (AudioSource* s : EffectSources()) EXPECT_FLOAT_EQ(s->volume(), 0.0f) << ClipName(s);
}

TEST_F(SoundManagerVolumeTest, BackgroundVolumeReachesTheWholeMusicGroupOnly) {
  sounds->AdjustBackgroundVolume(0.2f);
  EXPECT_FLOAT_EQ(sounds->backgroundSource()->volume(), 0.2f);
  EXPECT_FLOAT_EQ(extraA->volume(), 0.2f);
  EXPECT_FLOAT_EQ(extraB->volume(), 0.2f);
  for (AudioSource* s : EffectSources()) EXPECT_FLOAT_EQ(s->volume(), kSfx) << ClipName(s);
}

TEST_F(SoundManagerVolumeTest, MutingTheBackgroundMutesTheExtraSourcesTooAndKeepsThemPlaying) {
  // The extra source needs a looping clip of its own: without one it would not be playing in any
  // case, and the check that muting leaves it running would mean nothing.
  extraA->set_clip(test::SilentClip("waterfall", 1.0));
  extraA->loop = true;
  extraA->Play();
  sounds->MuteBackgroundSource(true);
  Frames(3);
  EXPECT_TRUE(sounds->backgroundSource()->mute);
  EXPECT_TRUE(extraA->mute);
  EXPECT_TRUE(extraB->mute);
  EXPECT_TRUE(sounds->backgroundSource()->isPlaying()) << "muted, not stopped";
  EXPECT_TRUE(extraA->isPlaying());
  for (AudioSource* s : EffectSources()) EXPECT_FALSE(s->mute) << ClipName(s);

  sounds->MuteBackgroundSource(false);
  EXPECT_FALSE(sounds->backgroundSource()->mute);
  EXPECT_FALSE(extraA->mute);
  EXPECT_FALSE(extraB->mute);
}

TEST_F(SoundManagerVolumeTest, AnExtraSourceDestroyedMeanwhileIsSkipped) {
  // extraA stands first in the list, so finding extraB changed shows that both calls step over the
  // destroyed entry and go on, where stopping at it would leave extraB untouched.
  engine.Destroy(extraA);
  Frames(1);
  sounds->AdjustBackgroundVolume(0.1f);
  sounds->MuteBackgroundSource(true);
  EXPECT_FLOAT_EQ(extraB->volume(), 0.1f);
  EXPECT_TRUE(extraB->mute);
}

}  // namespace
}  // namespace wk
