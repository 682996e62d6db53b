// The music group muted for reasons: snow and a video ad each hold their own.
#include "platform/audio/audio_mute_group.h"

#include "support/engine_fixture.h"

namespace wk {
namespace {

// Puts two audio sources in an AudioMuteGroup and checks that they stay muted as long as at least
// one reason holds them. A reason is a name that is either held or not, not a counter. The tests
// also cover sources that join late, are removed or are destroyed.
class AudioMuteGroupTest : public test::EngineTest {
 protected:
  AudioMuteGroup music;
  AudioSource* background = nullptr;
  AudioSource* extra = nullptr;
  void SetUp() override {
    background = engine.CreateGameObject("background")->AddComponent<AudioSource>();
    extra = engine.CreateGameObject("extraBackground")->AddComponent<AudioSource>();
    music.Add(*background);
    music.Add(*extra);
  }
  bool Silent() const { return background->mute && extra->mute; }
  // Not the opposite of Silent: with one source muted and one not, both are false.
  bool Audible() const { return !background->mute && !extra->mute; }
};

TEST_F(AudioMuteGroupTest, OneEndingNeverUnmutesWhatAnotherStillHolds) {
  struct Step {
    const char* reason;
    bool mute;
    // Whether the call switched the group as a whole, not whether the reason was new.
    bool changed;
    bool silentAfter;
  };
  // Snow is muted twice, yet a single unmute releases it.
  const Step steps[] = {
      {"video ad", true, true, true},   {"snow", true, false, true},          {"video ad", false, false, true},
      {"video ad", false, false, true}, {"snow", true, false, true},          {"snow", false, true, false},
      {"snow", false, false, false},    {"never muted", false, false, false},
  };
  for (const Step& s : steps) {
    const bool changed = s.mute ? music.Mute(s.reason) : music.Unmute(s.reason);
    EXPECT_EQ(changed, s.changed) << (s.mute ? "mute " : "unmute ") << s.reason;
    EXPECT_EQ(Silent(), s.silentAfter) << s.reason;
    EXPECT_EQ(Audible(), !s.silentAfter) << s.reason;
  }
}

TEST_F(AudioMuteGroupTest, ASourceJoiningTakesTheGroupsStateAndChangesAreAnnouncedOnce) {
  std::vector<bool> announced;
  music.onMutedChanged.Add([&](bool m) { announced.push_back(m); });
  music.Mute("snow");
  music.Mute("video ad");
  AudioSource* late = engine.CreateGameObject("late")->AddComponent<AudioSource>();
  music.Add(*late);
  EXPECT_TRUE(late->mute);
  // Removed while muted, so the Clear below no longer reaches it. Clear drops both reasons but
  // announces one change.
  music.Remove(*extra);
  music.Clear();
  EXPECT_FALSE(late->mute);
  EXPECT_FALSE(background->mute);
  EXPECT_TRUE(extra->mute) << "a removed source is left as it was";
  EXPECT_EQ(announced, (std::vector<bool>{true, false}));
}

TEST_F(AudioMuteGroupTest, DestroyedSourcesAreForgotten) {
  engine.Destroy(&extra->gameObject());
  Frames(1);
  // Walks the group after one of its sources is gone.
  music.Mute("snow");
  EXPECT_TRUE(background->mute);
  music.Unmute("snow");
  EXPECT_FALSE(background->mute);
}

}  // namespace
}  // namespace wk
