// Timed messages, blinking notifications, low-bar warnings and alerts, as the player sees them.
#include "camera_audio/sound_manager.h"
#include "persistence/controller.h"
#include "persistence/hx_player_prefs.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synthesis.h"
#include "support/gameplay_fixture.h"

namespace wk {
namespace {

class GameControllerMessagesTest : public test::GamePlayFixture {
 protected:
  void SetUp() override {
    menu->SetActive(false);  // keep the world running
    Frames(1);
  }
  // Samples whether the message label is shown at each of the given times after now.
  std::vector<bool> ShownAt(std::initializer_list<double> times) {
    std::vector<bool> out;
    double t = 0.0;
    for (double at : times) {
      // The times are measured from the call, not from one another, so only the difference is
      // waited: 0.1 and 0.35 become waits of 0.1 and 0.25. They must therefore be given in rising
      // order.
      Seconds(at - t);
      t = at;
      out.push_back(MessageShown());
    }
    return out;
  }
};

TEST_F(GameControllerMessagesTest, AchievementBlinksInQuarterSecondStepsStartingVisible) {
  gc->ShowAchNotification("等级提升", 5);
  // Five steps of 0.25 seconds: on at 0, off at 0.25, on at 0.5, off at 0.75, on at 1.0, and off
  // for good at 1.25. The samples fall inside the steps and not on their edges, so a frame of
  // drift does not change the result.
  EXPECT_EQ(ShownAt({0.1, 0.35, 0.6, 0.85, 1.1, 1.35, 3.0}),
            (std::vector<bool>{true, false, true, false, true, false, false}));
  EXPECT_EQ(gc->achLabelShowCount, 0);
  // The blink hides the label but leaves its text in place, which is why the text is read directly
  // here and not through VisibleMessage.
  EXPECT_EQ(messages->messageText->text(), "等级提升");
}

TEST_F(GameControllerMessagesTest, ShowMessageHidesAfterItsTimeAndStopsABlink) {
  // Twenty steps last five seconds, so without being stopped the blink would still be switching
  // the label during all the checks below.
  gc->ShowAchNotification("blink", 20);
  // At 0.3 seconds the blink is in its first hidden step, so ShowMessage must also make the label
  // visible again.
  Seconds(0.3);
  gc->ShowMessage("plain", 2.0f);
  Seconds(0.1);
  EXPECT_EQ(VisibleMessage(), "plain");
  // This is 1.9 seconds into the two-second message; the next wait takes it to 2.1, past its end.
  Seconds(1.8);
  EXPECT_EQ(VisibleMessage(), "plain") << "the blink no longer hides it";
  Seconds(0.2);
  EXPECT_FALSE(MessageShown());
}

TEST_F(GameControllerMessagesTest, ANewMessageCancelsTheEarlierHide) {
  gc->ShowMessage("first", 1.0f);
  Seconds(0.8);
  gc->ShowMessage("second", 2.0f);
  // Now 1.3 seconds in, past the hide that the first message had set for 1.0. The second one began
  // at 0.8 and ends at 2.8, and the last check comes at 2.9.
  Seconds(0.5);
  EXPECT_EQ(VisibleMessage(), "second");
  Seconds(1.6);
  EXPECT_FALSE(MessageShown());
}

TEST_F(GameControllerMessagesTest, TipTextDoesNotCancelAnEarlierHide) {
  gc->ShowMessage("first", 1.0f);
  Seconds(0.5);
  gc->ShowTipText("tip", 3.0f);
  // At 1.1 seconds the first hide, due at 1.0, has run, although the tip asked to stay until 3.5.
  // This is the opposite of ShowMessage, which drops the earlier hide.
  Seconds(0.6);
  EXPECT_FALSE(MessageShown()) << "the first message's hide still runs";
}

TEST_F(GameControllerMessagesTest, LowBarWarningFlashesSixTimesAndIsGoneAfterFiveAndAHalfSeconds) {
  gc->SliderLessThan20("能量不足，\n立即狩猎！");
  std::vector<double> times;
  // Samples at 0.25, 0.75 and so on up to 5.75, the middle of each half-second step. The even ones
  // are shown and the odd ones hidden, so the sixth flash ends at 5.5 seconds.
  for (int i = 0; i < 12; ++i) times.push_back(0.25 + 0.5 * i);
  std::vector<bool> shown;
  double t = 0;
  for (double at : times) {
    Seconds(at - t);
    t = at;
    shown.push_back(MessageShown());
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false, true, false, true, false, true, false}));
  EXPECT_EQ(gc->lowEnergyShowCount, 0);
  Seconds(2);
  EXPECT_FALSE(MessageShown());
  // The count is used up and no timed call remains, so the warning cannot come back by itself.
  EXPECT_FALSE(gc->IsInvoking());
}

TEST_F(GameControllerMessagesTest, StartingMessageOnlyForTheFirstFiveOfflineStarts) {
  for (int start = 1; start <= 6; ++start) {
    // Hidden first, so that text left over from the previous start cannot pass for a new message.
    messages->HideMessageText();
    gc->ShowStartingMessage();
    Frames(2);
    EXPECT_EQ(MessageShown(), start <= 5) << "start " << start;
    Seconds(6);
  }
  // The sixth start shows nothing but is counted all the same; the stored number counts starts,
  // not messages.
  EXPECT_EQ(HxPlayerPrefs::GetInt("OfflineGameStart"), 6);
}

TEST_F(GameControllerMessagesTest, AlertsShowTheirTextsWithTheirBlinkCounts) {
  // Holds the alert as a pointer to a member function, so one loop can run them all; count is the
  // number of blink steps each should ask for.
  struct Case {
    void (GameController::*alert)();
    const char* text;
    int count;
  } cases[] = {
      {&GameController::ShowFamilyAlert, "您找到了\n家庭成员！！", 5},
      {&GameController::ShowBossAlert, "老板失败了", 5},
      {&GameController::ShowSuperBossAlert, "超级老板被击败", 5},
      {&GameController::ShowEnemyClanAlert, "敌族战败", 5},
      {&GameController::ShowTaskComplete, "任务完成", 8},
      {&GameController::ShowMateAttackText, "您的伴侣受到攻击\n请回家", 5},
      {&GameController::ShowGameWonAlert, "你赢了比赛！！！！", 40},
  };
  for (const Case& c : cases) {
    GameController& controller = *gc;
    (controller.*c.alert)();
    // Read straight after the call, before any step has run and lowered the count.
    EXPECT_EQ(gc->achLabelShowCount, c.count) << c.text;
    Frames(2);
    EXPECT_EQ(VisibleMessage(), c.text);
    // The longest alert has 40 steps of 0.25 seconds, which is 10 seconds, so 11 lets each one
    // finish before the next begins.
    Seconds(11);
  }
}

TEST_F(GameControllerMessagesTest, HelpLabelBlinksAndTaskTextUsesFiveSteps) {
  gc->ShowTaskText("去湖边");
  EXPECT_EQ(gc->helpLabelShowCount, 5);
  EXPECT_EQ(VisibleHelp(), "去湖边");
  // 0.3 seconds is inside the first hidden step; the five steps are over at 1.25, well before the
  // last check at 1.8.
  Seconds(0.3);
  EXPECT_EQ(VisibleHelp(), "");
  Seconds(1.5);
  EXPECT_EQ(VisibleHelp(), "");
  EXPECT_EQ(gc->helpLabelShowCount, 0);
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

// The controller's moments reach the sound manager.
class GameControllerSoundsTest : public test::GamePlayFixture {
 protected:
  SoundManager* sounds = nullptr;
  void SetUp() override {
    engine.Build([&] {
      sounds = engine.CreateGameObject("Sounds")->AddComponent<SoundManager>();
      // Fills the six slots that the tests ask about, since Playing recognises a sound by
      // comparing clips.
      for (SoundManager::Clip* clip :
           {&sounds->clip(Sound::kLevelUp), &sounds->clip(Sound::kLowEnergy), &sounds->clip(Sound::kBoss),
            &sounds->clip(Sound::kGameOver), &sounds->clip(Sound::kGameWon), &sounds->clip(Sound::kAllBossesDefeat)}) {
        *clip = SynthesizeClip("clip", ClipSynthesis{});
      }
    });
    // The run must point at this manager before the controller raises any alert, as this is the
    // one whose clips the tests look for.
    run->sounds = Ref<SoundManager>(sounds);
    menu->SetActive(false);
    gc->PauseGame(false);
    Frames(1);
  }
  // Looks through the engine's audio sources, so it does not matter which object plays the clip. A
  // source that holds the clip but has stopped does not count.
  bool Playing(const SoundManager::Clip& clip) {
    for (AudioSource* s : engine.FindObjectsOfType<AudioSource>()) {
      if (s->clip() == clip && s->isPlaying()) return true;
    }
    return false;
  }
};

TEST_F(GameControllerSoundsTest, LevelUpLowBarsBossesAndTheEndsPlayTheirSounds) {
  // One reward of 1000 is enough to raise the level, which is what triggers the sound.
  Controller::UpdateCurrency(1000);
  gc->UpdateData(1000, Constants::kEnemyLand, Constants::kExtraNone);
  EXPECT_TRUE(Playing(sounds->clip(Sound::kLevelUp)));
  gc->SliderLessThan20("低");
  EXPECT_TRUE(Playing(sounds->clip(Sound::kLowEnergy)));
  gc->ShowBossAlert();
  EXPECT_TRUE(Playing(sounds->clip(Sound::kBoss)));
  gc->ShowGameWonAlert();
  EXPECT_FALSE(Playing(sounds->clip(Sound::kGameWon))) << "one second later";
  // The alert itself is immediate, but its sound waits one second; 1.05 is just past that.
  Seconds(1.05);
  EXPECT_TRUE(Playing(sounds->clip(Sound::kGameWon)));
  gc->ShowGameOverItems();
  EXPECT_TRUE(Playing(sounds->clip(Sound::kGameOver)));
}

TEST_F(GameControllerSoundsTest, DefeatingTheLastBossOfATierPlaysTheAllBossesFanfare) {
  // Stops one boss short, so the fanfare must still be silent and the single KillBoss below has to
  // set it off.
  for (int b = 1; b < Constants::kEnemyBossTypeCount - 1; ++b)
    Controller::KillBoss(static_cast<Constants::EnemyBossType>(b));
  EXPECT_FALSE(Playing(sounds->clip(Sound::kAllBossesDefeat)));
  Controller::KillBoss(static_cast<Constants::EnemyBossType>(Constants::kEnemyBossTypeCount - 1));
  // Stops the test if the tier is not complete, because the sound and message checks would then
  // mean nothing.
  ASSERT_TRUE(Controller::AreAllBossesDefeated());
  EXPECT_TRUE(Playing(sounds->clip(Sound::kAllBossesDefeat)));
  Frames(2);
  EXPECT_EQ(VisibleMessage(), "所有的老板都被打败了！");
}

}  // namespace
}  // namespace wk
