// The role sounds: the long-lived sources, temporary sources that go after their clip's length,
// and the looping game-won jingle with its timer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "camera_audio/sound_manager_fixture.h"
#include "platform/scene/engine.h"

namespace wk {
namespace {

using test::SoundManagerTest;
using S = SoundManager::LongLivedSource;
using Clip = SoundManager::Clip;

class SoundManagerPlaybackTest : public SoundManagerTest {
 protected:
  void SetUp() override {
    SoundManagerTest::SetUp();
    StartManager();
  }

  // The sources that are not the long-lived ones.
  std::vector<AudioSource*> NewSources() const {
    std::vector<AudioSource*> all = CameraSources();
    const size_t fixed = static_cast<size_t>(S::kCount);
    return all.size() > fixed ? std::vector<AudioSource*>(all.begin() + fixed, all.end()) : std::vector<AudioSource*>{};
  }

  void FramesFor(double seconds) { Frames(static_cast<int>(seconds / test::kFrame + 0.5)); }
};

// ---- Long-lived sources ----------------------------------------------------------------------

struct LongLivedCase {
  const char* name;
  std::function<void(SoundManager&)> play;
  S source;
  const char* clip;
};

class LongLivedSoundTest : public SoundManagerPlaybackTest, public ::testing::WithParamInterface<LongLivedCase> {};

TEST_P(LongLivedSoundTest, PlaysItsClipOnItsOwnSourceWithoutMakingANewOne) {
  const LongLivedCase& c = GetParam();
  c.play(*sounds);
  AudioSource* s = sounds->source(c.source);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isPlaying());
  ASSERT_NE(s->clip(), nullptr);
  EXPECT_EQ(s->clip()->name(), c.clip);
  EXPECT_TRUE(NewSources().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Roles, LongLivedSoundTest,
    ::testing::Values(
        LongLivedCase{"Eat", [](SoundManager& m) { m.PlayEatSound(); }, S::kEat, "eat"},
        LongLivedCase{"LowEnergy", [](SoundManager& m) { m.PlayLowEnergySound(); }, S::kLowEnergy, "lowEnergy"},
        LongLivedCase{"LogTouch", [](SoundManager& m) { m.PlayLogTouchSound(); }, S::kLogTouch, "logTouch"},
        LongLivedCase{"Drink", [](SoundManager& m) { m.PlayDrinkSound(); }, S::kDrink, "drink"},
        LongLivedCase{"BossAttack", [](SoundManager& m) { m.PlayBossAttackSound(); }, S::kBossAttack, "bossAttack"},
        LongLivedCase{"Mushroom", [](SoundManager& m) { m.PlayMushroomSound(); }, S::kMushroom, "mushroom"},
        LongLivedCase{"Invincibility", [](SoundManager& m) { m.PlayInvincibilitySound(); }, S::kInvincibility,
                      "invincibility"},
        LongLivedCase{"HealthRecharge", [](SoundManager& m) { m.PlayHealthRechargeSound(); }, S::kHealthRecharge,
                      "healthRecharge"},
        LongLivedCase{"ClanFound", [](SoundManager& m) { m.PlayClanFoundSound(); }, S::kClanFound, "clanFound"},
        LongLivedCase{"Button", [](SoundManager& m) { m.PlayButtonClickSound(); }, S::kButton, "button"},
        LongLivedCase{"Quest", [](SoundManager& m) { m.PlayQuestSound(); }, S::kQuest, "quest"},
        LongLivedCase{"FoodEaten", [](SoundManager& m) { m.PlayFoodEatenSound(); }, S::kFoodEaten, "foodEaten"},
        LongLivedCase{"NewQuest", [](SoundManager& m) { m.PlayNewQuestSound(); }, S::kNewQuest, "newQuest"},
        LongLivedCase{"NewItemPurchase", [](SoundManager& m) { m.PlayNewItemPurchaseSound(); }, S::kNewItemPurchase,
                      "newItemPurchase"},
        LongLivedCase{"TaskDefault", [](SoundManager& m) { m.PlayTaskSound(); }, S::kTask, "task"},
        LongLivedCase{"Call", [](SoundManager& m) { m.PlayCallSound(); }, S::kCall, "clanCall"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerPlaybackTest, TheDrinkLoopsUntilStopped) {
  sounds->PlayDrinkSound();
  FramesFor(1.0);  // about three times the clip
  EXPECT_TRUE(sounds->source(S::kDrink)->isPlaying());
  sounds->StopDrinkSound();
  EXPECT_FALSE(sounds->source(S::kDrink)->isPlaying());
}

TEST_F(SoundManagerPlaybackTest, TheTaskSoundKeepsTheLastClipGivenUntilAnotherComes) {
  const auto bookTask = test::SilentClip("bookTask", 0.4);
  sounds->PlayTaskSound(bookTask);
  EXPECT_EQ(sounds->source(S::kTask)->clip(), bookTask);
  FramesFor(0.5);
  EXPECT_FALSE(sounds->source(S::kTask)->isPlaying());
  sounds->PlayTaskSound();
  EXPECT_EQ(sounds->source(S::kTask)->clip(), bookTask);
  EXPECT_TRUE(sounds->source(S::kTask)->isPlaying());
}

TEST_F(SoundManagerPlaybackTest, WithoutAClanCallTheCallSourceKeepsTheFirstCallClip) {
  sounds->clanCallClip = nullptr;
  sounds->PlayCallSound();
  EXPECT_EQ(sounds->source(S::kCall)->clip()->name(), "call1");
  EXPECT_TRUE(sounds->source(S::kCall)->isPlaying());
}

TEST(SoundManagerBeforeStartTest, LongLivedSoundsAreSkippedUntilTheSourcesExist) {
  test::ScopedMemoryPrefs prefs;
  Engine engine;
  auto* m = engine.CreateGameObject("Sound Manager")->AddComponent<SoundManager>();
  m->eatClip = test::SilentClip("eat", 0.2);
  m->PlayEatSound();
  m->PlayTaskSound(test::SilentClip("task", 0.2));
  m->PlayCallSound();
  m->StopDrinkSound();
  m->ApplyVolume();
  m->MuteBackgroundSource(true);
  EXPECT_EQ(m->source(S::kEat), nullptr);
  EXPECT_TRUE(m->gameObject().GetComponents<AudioSource>().empty());
}

// ---- Temporary sources -----------------------------------------------------------------------

struct TempCase {
  const char* name;
  std::function<void(SoundManager&)> play;
  Clip SoundManager::*clip;
};

class TemporarySoundTest : public SoundManagerPlaybackTest, public ::testing::WithParamInterface<TempCase> {};

TEST_P(TemporarySoundTest, PlaysOnANewSourceThatIsGoneAfterTheClipsLength) {
  const TempCase& c = GetParam();
  const Clip clip = sounds->*c.clip;
  c.play(*sounds);
  std::vector<AudioSource*> added = NewSources();
  ASSERT_EQ(added.size(), 1u);
  const Ref<AudioSource> s(added[0]);
  EXPECT_EQ(s->clip(), clip);
  EXPECT_FLOAT_EQ(s->volume(), kSfx);
  EXPECT_FALSE(s->loop);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->rolloffMode, AudioRolloffMode::kLinear);

  FramesFor(clip->length() - 2 * test::kFrame);
  EXPECT_TRUE(s) << "still there just before the end";
  Frames(4);
  EXPECT_FALSE(s) << "destroyed after the clip's length";
  EXPECT_TRUE(NewSources().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Roles, TemporarySoundTest,
    ::testing::Values(
        TempCase{"BattleStart", [](SoundManager& m) { m.PlayBattleStartSound(); }, &SoundManager::battleStartClip},
        TempCase{"GameOver", [](SoundManager& m) { m.PlayGameOverSound(); }, &SoundManager::gameOverClip},
        TempCase{"Boss", [](SoundManager& m) { m.PlayBossSound(); }, &SoundManager::bossClip},
        TempCase{"LevelUp", [](SoundManager& m) { m.PlayLevelUpSound(); }, &SoundManager::levelUpClip},
        TempCase{"MultiplayerKill", [](SoundManager& m) { m.PlayMultiplayerKillSound(); },
                 &SoundManager::multiplayerKillClip},
        TempCase{"BossDefeat", [](SoundManager& m) { m.PlayBossDefeatSound(); }, &SoundManager::bossDefeatClip},
        TempCase{"ClanBossDefeat", [](SoundManager& m) { m.PlayClanBossDefeatSound(); },
                 &SoundManager::clanBossDefeatClip},
        TempCase{"AllClanBossesDefeat", [](SoundManager& m) { m.PlayAllClanBossesDefeatSound(); },
                 &SoundManager::allBossesDefeatClip},
        TempCase{"AllBossesDefeat", [](SoundManager& m) { m.PlayAllBossesDefeatSound(); },
                 &SoundManager::allBossesDefeatClip},
        TempCase{"AllSuperBossesDefeat", [](SoundManager& m) { m.PlayAllSuperBossesDefeatSound(); },
                 &SoundManager::allSuperBossesDefeatClip},
        TempCase{"PartComplete", [](SoundManager& m) { m.PlayPartCompleteSound(); }, &SoundManager::partCompleteClip},
        TempCase{"Invasion", [](SoundManager& m) { m.PlayInvasionSound(); }, &SoundManager::invasionClip},
        TempCase{"StoryPart1Complete", [](SoundManager& m) { m.PlayStoryPart1CompleteSound(); },
                 &SoundManager::storyPart1CompleteClip},
        TempCase{"CubBorn", [](SoundManager& m) { m.PlayCubBornSound(); }, &SoundManager::cubBornClip},
        TempCase{"Ambush", [](SoundManager& m) { m.PlayAmbushSound(); }, &SoundManager::ambushClip},
        TempCase{"CubPlay", [](SoundManager& m) { m.PlayCubPlaySound(); }, &SoundManager::cubPlayClip},
        TempCase{"OtherMagicItem", [](SoundManager& m) { m.PlayOtherMagicItemSound(); },
                 &SoundManager::otherMagicItemClip},
        TempCase{"Book", [](SoundManager& m) { m.PlayBookSound(); }, &SoundManager::bookClip},
        TempCase{"Potion", [](SoundManager& m) { m.PlayPotionSound(); }, &SoundManager::potionClip},
        TempCase{"Chest", [](SoundManager& m) { m.PlayChestSound(); }, &SoundManager::chestClip},
        TempCase{"Nymph", [](SoundManager& m) { m.PlayNymphSound(); }, &SoundManager::nymphClip},
        TempCase{"Craft", [](SoundManager& m) { m.PlayCraftSound(); }, &SoundManager::craftButtonClip},
        TempCase{"GemFound", [](SoundManager& m) { m.PlayGemFoundSound(); }, &SoundManager::gemFoundClip},
        TempCase{"Wizard", [](SoundManager& m) { m.PlayWizardSound(); }, &SoundManager::wizardClip},
        TempCase{"Upgrade", [](SoundManager& m) { m.PlayUpgradeSound(); }, &SoundManager::upgradeClip},
        TempCase{"TouchQuestionMark", [](SoundManager& m) { m.PlayTouchQuestionMarkSound(); },
                 &SoundManager::touchQuestionMarkClip},
        TempCase{"HealthRefill", [](SoundManager& m) { m.PlayHealthRefillSound(); }, &SoundManager::healthRefillClip},
        TempCase{"MagicPurchase", [](SoundManager& m) { m.PlayMagicPurchaseSound(); },
                 &SoundManager::magicPurchaseClip},
        TempCase{"Custom", [](SoundManager& m) { m.PlayCustomSound(m.nymphClip); }, &SoundManager::nymphClip},
        TempCase{"MultiplayerWon", [](SoundManager& m) { m.PlayMultiplayerGameOverSound(true); },
                 &SoundManager::multiplayerWinClip},
        TempCase{"MultiplayerLost", [](SoundManager& m) { m.PlayMultiplayerGameOverSound(false); },
                 &SoundManager::multiplayerLoseClip}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerPlaybackTest, TemporarySourcesTakeTheEffectsVolumeStoredAtTheTime) {
  Controller::SetSFXValue(0.75f);
  sounds->PlayLevelUpSound();
  ASSERT_EQ(NewSources().size(), 1u);
  EXPECT_FLOAT_EQ(NewSources()[0]->volume(), 0.75f);
}

TEST_F(SoundManagerPlaybackTest, ARoleWithoutAClipPlaysNothing) {
  sounds->levelUpClip = nullptr;
  sounds->PlayLevelUpSound();
  sounds->PlayCustomSound(nullptr);
  EXPECT_TRUE(NewSources().empty());
}

TEST_F(SoundManagerPlaybackTest, OverlappingTemporarySoundsEachGoAfterTheirOwnLength) {
  sounds->PlayGemFoundSound();  // the shorter clip
  sounds->PlayMagicPurchaseSound();
  const Ref<AudioSource> gem(NewSources()[0]);
  const Ref<AudioSource> magic(NewSources()[1]);
  FramesFor(sounds->gemFoundClip->length() + 2 * test::kFrame);
  EXPECT_FALSE(gem);
  EXPECT_TRUE(magic);
  FramesFor(sounds->magicPurchaseClip->length() - sounds->gemFoundClip->length() + 2 * test::kFrame);
  EXPECT_FALSE(magic);
}

// ---- Game won --------------------------------------------------------------------------------

TEST_F(SoundManagerPlaybackTest, TheGameWonJingleLoopsThreeTimesAndIsThenStoppedAndRemoved) {
  sounds->PlayGameWonSound();
  const Ref<AudioSource> win(sounds->winSource());
  ASSERT_TRUE(win);
  EXPECT_EQ(win->clip(), sounds->gameWonClip);
  EXPECT_TRUE(win->loop);
  EXPECT_FLOAT_EQ(win->volume(), kSfx);
  EXPECT_TRUE(sounds->IsInvoking("StopWinSound"));

  const double length = sounds->gameWonClip->length();
  FramesFor(2.5 * length);
  EXPECT_TRUE(win->isPlaying()) << "past its length, the loop goes on";
  FramesFor(0.5 * length - 2 * test::kFrame);
  EXPECT_TRUE(win);
  Frames(4);
  EXPECT_FALSE(win);
  EXPECT_EQ(sounds->winSource(), nullptr);
  EXPECT_FALSE(sounds->IsInvoking("StopWinSound"));
}

TEST_F(SoundManagerPlaybackTest, StopWinSoundEndsTheJingleEarly) {
  sounds->PlayGameWonSound();
  const Ref<AudioSource> win(sounds->winSource());
  Frames(5);
  sounds->StopWinSound();
  EXPECT_FALSE(win->isPlaying());
  EXPECT_FALSE(sounds->IsInvoking("StopWinSound"));
  Frames(1);
  EXPECT_FALSE(win);
}

TEST_F(SoundManagerPlaybackTest, ASecondWinReplacesTheFirstJingleInsteadOfLeavingItLooping) {
  sounds->PlayGameWonSound();
  const Ref<AudioSource> first(sounds->winSource());
  Frames(5);
  sounds->PlayGameWonSound();
  Frames(1);
  EXPECT_FALSE(first);
  ASSERT_EQ(NewSources().size(), 1u);
  EXPECT_EQ(NewSources()[0], sounds->winSource());
  FramesFor(3.0 * sounds->gameWonClip->length() + 2 * test::kFrame);
  EXPECT_TRUE(NewSources().empty()) << "the second one had its own three passes";
}

TEST_F(SoundManagerPlaybackTest, DestroyingTheManagerMidWinCancelsItsTimerAndStopsTheJingle) {
  sounds->PlayGameWonSound();
  const Ref<AudioSource> win(sounds->winSource());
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
