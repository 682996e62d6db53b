// The role sounds: the long-lived sources, temporary sources that go after their clip's length,
// and the looping game-won jingle with its timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "camera_audio/sound_manager_fixture.h"
#include "platform/scene/engine.h"

namespace wk {
namespace {

using test::SoundManagerTest;
using Clip = SoundManager::Clip;

// Checks how the kinds of sound role get their source: long-lived roles reuse one built at start,
// temporary ones get a new source that is destroyed after its clip's length, and the game-won
// jingle loops until a timer or a call ends it. SetUp runs the manager's Start, so the sources
// exist before the first Play; one plain test leaves that out to cover calls made too early. The
// parameterised suites draw their roles from kSoundRoles by play kind, so a role added there under
// a covered kind is tested too. Sources that may vanish are held by Ref, which reads false once
// its object is destroyed, where a raw pointer would dangle.
class SoundManagerPlaybackTest : public SoundManagerTest {
 protected:
  void SetUp() override {
    SoundManagerTest::SetUp();
    StartManager();
  }

  // The sources that are not the long-lived ones.
  std::vector<AudioSource*> NewSources() const {
    // Relies on order: Start puts the long-lived sources on the camera first, so whatever lies
    // past the first kLongLivedSourceCount was added later. The size check keeps begin() + fixed
    // from running past the end when there are fewer.
    std::vector<AudioSource*> all = CameraSources();
    const size_t fixed = SoundManager::kLongLivedSourceCount;
    return all.size() > fixed ? std::vector<AudioSource*>(all.begin() + fixed, all.end()) : std::vector<AudioSource*>{};
  }

  // Adding 0.5 before the truncating cast rounds to the nearest whole frame, so a quotient of
  // 17.999 gives 18 frames and not 17.
  void FramesFor(double seconds) { Frames(static_cast<int>(seconds / test::kFrame + 0.5)); }
};

// ---- Long-lived sources ----------------------------------------------------------------------

std::vector<Sound> RolesPlayedAs(std::initializer_list<SoundPlay> plays) {
  std::vector<Sound> out;
  for (const SoundRole& r : kSoundRoles) {
    if (std::find(plays.begin(), plays.end(), r.play) != plays.end()) out.push_back(r.sound);
  }
  return out;
}

std::string RoleName(const ::testing::TestParamInfo<Sound>& info) {
  std::string name(SoundName(info.param));
  // GoogleTest accepts only letters, digits and underscores in parameter names, so "Menu-Music"
  // becomes "MenuMusic". Role names must stay distinct without their hyphens, since duplicate
  // names are refused as well.
  std::erase(name, '-');
  return name;
}

class LongLivedSoundTest : public SoundManagerPlaybackTest, public ::testing::WithParamInterface<Sound> {};

TEST_P(LongLivedSoundTest, PlaysItsClipOnItsOwnSourceWithoutMakingANewOne) {
  sounds->Play(GetParam());
  AudioSource* s = sounds->source(GetParam());
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isPlaying());
  ASSERT_NE(s->clip(), nullptr);
  EXPECT_EQ(s->clip()->name(), SoundName(GetParam()));
  EXPECT_TRUE(NewSources().empty());
}

INSTANTIATE_TEST_SUITE_P(Roles, LongLivedSoundTest,
                         ::testing::ValuesIn(RolesPlayedAs({SoundPlay::kSource, SoundPlay::kLoopingSource})), RoleName);

TEST_F(SoundManagerPlaybackTest, TheTaskSoundWithoutAClipAndTheCallPlayOnTheirSources) {
  sounds->PlayTaskSound();
  EXPECT_TRUE(sounds->source(Sound::kTask)->isPlaying());
  EXPECT_EQ(sounds->source(Sound::kTask)->clip()->name(), "Task");
  sounds->Play(Sound::kClanCall);
  EXPECT_TRUE(sounds->callSource()->isPlaying());
  EXPECT_EQ(sounds->callSource()->clip()->name(), "ClanCall") << "the clan call replaces the first call clip";
  EXPECT_TRUE(NewSources().empty());
}

TEST_F(SoundManagerPlaybackTest, TheDrinkLoopsUntilStopped) {
  sounds->Play(Sound::kDrink);
  FramesFor(1.0);  // about three times the clip
  EXPECT_TRUE(sounds->source(Sound::kDrink)->isPlaying());
  sounds->StopDrinkSound();
  EXPECT_FALSE(sounds->source(Sound::kDrink)->isPlaying());
}

TEST_F(SoundManagerPlaybackTest, TheTaskSoundKeepsTheLastClipGivenUntilAnotherComes) {
  const auto bookTask = test::SilentClip("bookTask", 0.4);
  sounds->PlayTaskSound(bookTask);
  EXPECT_EQ(sounds->source(Sound::kTask)->clip(), bookTask);
  // Half a second outlasts the 0.4 s clip, so the source falls silent by itself and the playing
  // seen at the end can only come from the second call.
  FramesFor(0.5);
  EXPECT_FALSE(sounds->source(Sound::kTask)->isPlaying());
  sounds->PlayTaskSound();
  EXPECT_EQ(sounds->source(Sound::kTask)->clip(), bookTask);
  EXPECT_TRUE(sounds->source(Sound::kTask)->isPlaying());
}

TEST_F(SoundManagerPlaybackTest, WithoutAClanCallTheCallSourceKeepsTheFirstCallClip) {
  sounds->clip(Sound::kClanCall) = nullptr;
  sounds->Play(Sound::kClanCall);
  EXPECT_EQ(sounds->callSource()->clip()->name(), "call1");
  EXPECT_TRUE(sounds->callSource()->isPlaying());
}

// No frame is run here, so Start never happens and there is no source to act on. Each call has to
// return without effect, and none may create a source in place of the missing one.
TEST(SoundManagerBeforeStartTest, LongLivedSoundsAreSkippedUntilTheSourcesExist) {
  // Declared ahead of the engine because locals are destroyed in reverse order, which keeps the
  // store in place while the engine is torn down.
  test::ScopedMemoryPrefs prefs;
  Engine engine;
  auto* m = engine.CreateGameObject("Sound Manager")->AddComponent<SoundManager>();
  m->clip(Sound::kEat) = test::SilentClip("eat", 0.2);
  m->Play(Sound::kEat);
  m->PlayTaskSound(test::SilentClip("task", 0.2));
  m->Play(Sound::kClanCall);
  m->StopDrinkSound();
  m->ApplyVolume();
  m->MuteBackgroundSource(true);
  EXPECT_EQ(m->source(Sound::kEat), nullptr);
  EXPECT_TRUE(m->gameObject().GetComponents<AudioSource>().empty());
}

// ---- Temporary sources -----------------------------------------------------------------------

class TemporarySoundTest : public SoundManagerPlaybackTest, public ::testing::WithParamInterface<Sound> {};

TEST_P(TemporarySoundTest, PlaysOnANewSourceThatIsGoneAfterTheClipsLength) {
  const Clip clip = sounds->clip(GetParam());
  sounds->Play(GetParam());
  std::vector<AudioSource*> added = NewSources();
  ASSERT_EQ(added.size(), 1u);
  const Ref<AudioSource> s(added[0]);
  EXPECT_EQ(s->clip(), clip);
  EXPECT_FLOAT_EQ(s->volume(), kSfx);
  EXPECT_FALSE(s->loop);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->rolloffMode, AudioRolloffMode::kLinear);

  // The source is checked two frames before the clip's end and again two frames after it. That
  // margin absorbs the rounding in FramesFor and the frame in which the destruction takes effect.
  FramesFor(clip->length() - 2 * test::kFrame);
  EXPECT_TRUE(s) << "still there just before the end";
  Frames(4);
  EXPECT_FALSE(s) << "destroyed after the clip's length";
  EXPECT_TRUE(NewSources().empty());
}

INSTANTIATE_TEST_SUITE_P(Roles, TemporarySoundTest, ::testing::ValuesIn(RolesPlayedAs({SoundPlay::kTemporary})),
                         RoleName);

TEST_F(SoundManagerPlaybackTest, TemporarySourcesTakeTheEffectsVolumeStoredAtTheTime) {
  Controller::SetSFXValue(0.75f);
  sounds->Play(Sound::kLevelUp);
  ASSERT_EQ(NewSources().size(), 1u);
  EXPECT_FLOAT_EQ(NewSources()[0]->volume(), 0.75f);
}

TEST_F(SoundManagerPlaybackTest, ARoleWithoutAClipPlaysNothing) {
  sounds->clip(Sound::kLevelUp) = nullptr;
  sounds->Play(Sound::kLevelUp);
  sounds->PlayTempSource(nullptr);
  EXPECT_TRUE(NewSources().empty());
}

TEST_F(SoundManagerPlaybackTest, OverlappingTemporarySoundsEachGoAfterTheirOwnLength) {
  sounds->Play(Sound::kGemFound);  // the shorter clip
  sounds->Play(Sound::kMagicPurchase);
  const Ref<AudioSource> gem(NewSources()[0]);
  const Ref<AudioSource> magic(NewSources()[1]);
  // This needs the second clip to outlast the first by more than the two-frame margin. The fixture
  // makes each clip 0.01 s longer than the one before it, so moving these two roles closer
  // together in kSoundRoles narrows the gap.
  FramesFor(sounds->clip(Sound::kGemFound)->length() + 2 * test::kFrame);
  EXPECT_FALSE(gem);
  EXPECT_TRUE(magic);
  // Only the difference is waited for, since the first wait already counts towards the longer
  // clip; together they come to its length plus four frames.
  FramesFor(sounds->clip(Sound::kMagicPurchase)->length() - sounds->clip(Sound::kGemFound)->length() +
            2 * test::kFrame);
  EXPECT_FALSE(magic);
}

// ---- Game won --------------------------------------------------------------------------------

TEST_F(SoundManagerPlaybackTest, TheGameWonJingleLoopsThreeTimesAndIsThenStoppedAndRemoved) {
  sounds->Play(Sound::kGameWon);
  const Ref<AudioSource> win(sounds->winSource());
  ASSERT_TRUE(win);
  EXPECT_EQ(win->clip(), sounds->clip(Sound::kGameWon));
  EXPECT_TRUE(win->loop);
  EXPECT_FLOAT_EQ(win->volume(), kSfx);
  EXPECT_TRUE(sounds->IsInvoking("StopWinSound"));

  const double length = sounds->clip(Sound::kGameWon)->length();
  FramesFor(2.5 * length);
  EXPECT_TRUE(win->isPlaying()) << "past its length, the loop goes on";
  // With the 2.5 lengths already run, this brings the jingle to two frames short of three full
  // passes; the four frames after it carry it past the timer.
  FramesFor(0.5 * length - 2 * test::kFrame);
  EXPECT_TRUE(win);
  Frames(4);
  EXPECT_FALSE(win);
  EXPECT_EQ(sounds->winSource(), nullptr);
  EXPECT_FALSE(sounds->IsInvoking("StopWinSound"));
}

TEST_F(SoundManagerPlaybackTest, StopWinSoundEndsTheJingleEarly) {
  sounds->Play(Sound::kGameWon);
  const Ref<AudioSource> win(sounds->winSource());
  Frames(5);
  sounds->StopWinSound();
  // Stopping takes effect at once but removal waits for the next frame, which is why the source
  // can still be read here.
  EXPECT_FALSE(win->isPlaying());
  EXPECT_FALSE(sounds->IsInvoking("StopWinSound"));
  Frames(1);
  EXPECT_FALSE(win);
}

TEST_F(SoundManagerPlaybackTest, ASecondWinReplacesTheFirstJingleInsteadOfLeavingItLooping) {
  sounds->Play(Sound::kGameWon);
  const Ref<AudioSource> first(sounds->winSource());
  Frames(5);
  sounds->Play(Sound::kGameWon);
  Frames(1);
  EXPECT_FALSE(first);
  ASSERT_EQ(NewSources().size(), 1u);
  EXPECT_EQ(NewSources()[0], sounds->winSource());
  FramesFor(3.0 * sounds->clip(Sound::kGameWon)->length() + 2 * test::kFrame);
  EXPECT_TRUE(NewSources().empty()) << "the second one had its own three passes";
}

TEST_F(SoundManagerPlaybackTest, DestroyingTheManagerMidWinCancelsItsTimerAndStopsTheJingle) {
  sounds->Play(Sound::kGameWon);
  const Ref<AudioSource> win(sounds->winSource());
  // sounds dangles once its host is destroyed, so its address is kept beforehand. It serves only
  // as the key for looking up the timer and is not dereferenced.
  const void* owner = sounds;
  Frames(5);
  engine.Destroy(host);
  Frames(1);
  EXPECT_FALSE(win) << "stopped and removed with the manager";
  EXPECT_FALSE(engine.timedCalls().IsScheduled(owner, "StopWinSound"));
  FramesFor(3.0 * 0.5);  // past the time the timer would have fired
  EXPECT_TRUE(NewSources().empty());
}

}  // namespace
}  // namespace wk
