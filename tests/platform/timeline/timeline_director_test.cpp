// A cut scene played from a timeline: objects shown and hidden, animations and music started,
// signals to the scene's code, in time order however long the frame; loops, pauses and jumps.
#include "platform/timeline/timeline_director.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "support/engine_fixture.h"

namespace wk {
namespace {

// Signal operations are called by name and take no arguments, so the script reaches the fixture's
// log through this pointer. It is valid only between SetUp and TearDown.
std::vector<std::string>* g_log = nullptr;

class CutSceneScript : public Behaviour {
 public:
  void ShowCaption() { g_log->push_back("caption"); }
  void EndCutScene() { g_log->push_back("end"); }
  const OperationTable& Operations() const override {
    static const OperationTable table = OperationTable::Of<CutSceneScript>({
        {"ShowCaption", &CutSceneScript::ShowCaption},
        {"EndCutScene", &CutSceneScript::EndCutScene},
    });
    return table;
  }
};

class TimelineDirectorTest : public test::EngineTest {
 protected:
  std::vector<std::string> log;
  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>("Nymph");
  // 80000 samples at 8000 per second are 10 s of silence, longer than the 2 s clip on the
  // timeline. When the music stops at 2 s, it is the timeline that stopped it.
  std::shared_ptr<AudioClip> music = AudioClip::Create("Story", 8000, 1, std::vector<float>(80000, 0.0f));
  GameObject* nymph = nullptr;
  AudioSource* musicSource = nullptr;
  GameObject* script = nullptr;
  TimelineDirector* director = nullptr;
  // The progress values handed to the control clip's function, in the order of the calls.
  std::vector<float> fade;

  void SetUp() override {
    g_log = &log;
    controller->AddState({.name = "Idle", .length = 1.0f, .loop = true});
    controller->AddState({.name = "BlowPetals", .length = 1.0f});
    nymph = engine.CreateGameObject("Nymph");
    GameObject* model = engine.CreateGameObject("model", &nymph->transform());
    // The Animator sits on a child while the binding names the parent, so the animation track has
    // to look below the bound object.
    model->AddComponent<Animator>(controller);
    musicSource = engine.CreateGameObject("Music")->AddComponent<AudioSource>();
    script = engine.CreateGameObject("CutScene");
    script->AddComponent<CutSceneScript>();
    director = script->AddComponent<TimelineDirector>();
    director->SetBinding("Nymph", nymph);
    director->SetBinding("Music", &musicSource->gameObject());
    director->SetBinding("Script", script);
    // Shares the log with the signals, so their order relative to the stop can be checked.
    director->onStopped.Add([this] { log.push_back("stopped"); });

    auto t = std::make_shared<Timeline>();
    t->name = "Story 1";
    // In time order: music 0 to 2 s, nymph shown 1 to 3 s, "BlowPetals" at 1.5 s, caption at 2.5
    // s, control clip 3 to 3.5 s, end signal at 4 s. That last signal, which has no duration, sets
    // the length of the timeline to 4 s.
    t->tracks = {
        {"Nymph", TrackKind::kActivation, {TimelineClip{.start = 1.0, .duration = 2.0}}},
        {"Nymph", TrackKind::kAnimation, {TimelineClip{.start = 1.5, .name = "BlowPetals"}}},
        {"Music", TrackKind::kAudio, {TimelineClip{.start = 0.0, .duration = 2.0, .audio = music}}},
        {"Script",
         TrackKind::kSignal,
         {TimelineClip{.start = 2.5, .name = "ShowCaption"}, TimelineClip{.start = 4.0, .name = "EndCutScene"}}},
        {"Script",
         TrackKind::kControl,
         {TimelineClip{
             .start = 3.0, .duration = 0.5, .evaluate = [this](GameObject&, float p) { fade.push_back(p); }}}},
    };
    director->timeline = t;
  }
  // The log dies with the fixture, so the global must not keep pointing at it.
  void TearDown() override { g_log = nullptr; }
  std::string NymphState() const {
    Animator* a = nymph->transform().Find("model")->gameObject().GetComponent<Animator>();
    return a->GetCurrentAnimatorStateInfo(0).IsName("BlowPetals") ? "BlowPetals" : "Idle";
  }
};

TEST_F(TimelineDirectorTest, PlaysTheCutSceneInOrderAndStopsAtItsEnd) {
  director->Play();
  Frames(1);
  // She was created active; the activation track hides its object at any time outside its clips,
  // including before the first one.
  EXPECT_FALSE(nymph->activeSelf()) << "hidden until its clip";
  EXPECT_TRUE(musicSource->isPlaying());
  EXPECT_EQ(musicSource->clip(), music);
  // Together with the first frame this stops just past 1 s. The later steps likewise land just
  // past 1.5, 2 and 3 s, so each check sees one change at a time.
  Seconds(1.0);
  EXPECT_TRUE(nymph->activeSelf());
  EXPECT_EQ(NymphState(), "Idle");
  Seconds(0.5);
  EXPECT_EQ(NymphState(), "BlowPetals");
  Seconds(0.5);
  EXPECT_FALSE(musicSource->isPlaying()) << "the music clip ends at 2 s";
  Seconds(1.0);
  EXPECT_FALSE(nymph->activeSelf()) << "and the nymph's at 3 s";
  EXPECT_EQ(log, (std::vector<std::string>{"caption"}));
  Seconds(1.2);
  EXPECT_EQ(log, (std::vector<std::string>{"caption", "end", "stopped"}));
  EXPECT_FALSE(director->isPlaying());
  // The time stops exactly at the end, although the frames ran on to about 4.2 s.
  EXPECT_DOUBLE_EQ(director->time(), 4.0);
  ASSERT_FALSE(fade.empty());
  EXPECT_FLOAT_EQ(fade.back(), 1.0f) << "a control clip ends on exactly 1";
  for (size_t i = 1; i < fade.size(); ++i) EXPECT_GE(fade[i], fade[i - 1]);
}

TEST_F(TimelineDirectorTest, OneLongFramePassesEveryMomentOnceInTimeOrder) {
  // Added after the handler from SetUp, and its entry is expected after "stopped". It also shows
  // that the final state is already applied when the handlers run.
  director->onStopped.Add([this] { log.push_back(nymph->activeSelf() ? "nymph shown" : "nymph hidden"); });
  // Lifts the cap on a single frame's time step, so that the 10 s below really pass in one frame.
  engine.time().maximumDeltaTime = 100.0f;
  director->Play();
  engine.Frame(10.0);
  EXPECT_EQ(log, (std::vector<std::string>{"caption", "end", "stopped", "nymph hidden"}));
  // A control clip passed over whole within one frame is evaluated once, with its end value.
  EXPECT_EQ(fade, (std::vector<float>{1.0f}));
}

TEST_F(TimelineDirectorTest, ALoopingTimelinePassesItsMomentsEachTime) {
  director->wrapMode = TimelineWrap::kLoop;
  director->Play();
  Seconds(9.0);  // two laps of 4 s and a bit
  // No "stopped" appears, because a lap's end does not count as a stop.
  EXPECT_EQ(log, (std::vector<std::string>{"caption", "end", "caption", "end"}));
  EXPECT_TRUE(director->isPlaying());
  EXPECT_NEAR(director->time(), 1.0, 0.02);
  // 9 s less two laps of 4 s leaves 1 s, so her clip has just begun for the third time.
  EXPECT_TRUE(nymph->activeSelf());
  EXPECT_TRUE(musicSource->isPlaying()) << "the music starts again with each lap";
}

TEST_F(TimelineDirectorTest, PauseKeepsThePlaceStopEndsAndSetTimeSkipsWhatItJumpsOver) {
  director->Play();
  Seconds(1.2);
  director->Pause();
  // Had time kept running during the pause, it would have passed the caption at 2.5 s and filled
  // the log.
  Seconds(5.0);
  EXPECT_NEAR(director->time(), 1.2, 0.02);
  EXPECT_TRUE(log.empty());
  director->Play();
  Seconds(1.0);
  EXPECT_NEAR(director->time(), 2.2, 0.02) << "resumed where it was";

  // Jumps from about 2.2 s over the caption at 2.5 s and the end of the nymph's clip at 3 s.
  // States are brought up to date, but signals in between do not fire.
  director->SetTime(3.2);
  EXPECT_FALSE(nymph->activeSelf());
  // Progress is (3.2 - 3.0) / 0.5 = 0.4.
  EXPECT_NEAR(fade.back(), 0.4f, 1e-4f) << "a control clip takes the state of the new time";
  director->SetTime(1.7);
  // The jump back to 1.7 s lands inside her clip from 1 to 3 s, so she is shown again.
  EXPECT_TRUE(nymph->activeSelf());
  EXPECT_TRUE(log.empty()) << "no caption for a jump over it";
  director->Stop();
  EXPECT_EQ(log, (std::vector<std::string>{"stopped"}));
  Seconds(5.0);
  EXPECT_EQ(log, (std::vector<std::string>{"stopped"}));
  director->Play();
  Frames(1);
  // Unlike after Pause, the time begins again from 0.
  EXPECT_LT(director->time(), 0.1) << "after a stop, play starts again";
}

TEST_F(TimelineDirectorTest, MissingOrDestroyedBindingsAreSkipped) {
  // Binding null takes the nymph out of the track's reach, so she keeps the active state she was
  // created with.
  director->SetBinding("Nymph", nullptr);
  engine.Destroy(&musicSource->gameObject());
  Frames(1);
  director->Play();
  Seconds(5.0);
  EXPECT_TRUE(nymph->activeSelf()) << "an unbound track leaves its object alone";
  EXPECT_EQ(log, (std::vector<std::string>{"caption", "end", "stopped"}));
  // A destroyed object reads back as null and not as a stale pointer.
  EXPECT_EQ(director->GetBinding("Music"), nullptr);
}

TEST_F(TimelineDirectorTest, ABrokenTimelineIsRefusedAtPlay) {
  struct Case {
    const char* what;
    TimelineTrack track;
  };
  // Each track breaks one rule. A name in the message tells which case failed.
  const Case cases[] = {
      {"negative start", {"Script", TrackKind::kSignal, {TimelineClip{.start = -1.0, .name = "ShowCaption"}}}},
      {"signal without a name", {"Script", TrackKind::kSignal, {TimelineClip{.start = 1.0}}}},
      {"no binding name", {"", TrackKind::kActivation, {TimelineClip{.start = 0.0, .duration = 1.0}}}},
      {"sound missing", {"Music", TrackKind::kAudio, {TimelineClip{.start = 0.0, .duration = 1.0}}}},
      {"control without a function", {"Script", TrackKind::kControl, {TimelineClip{.start = 0.0, .duration = 1.0}}}},
  };
  for (const Case& c : cases) {
    auto t = std::make_shared<Timeline>();
    t->tracks = {c.track};
    director->timeline = t;
    // The timeline is checked before playback begins, so a refused Play leaves the director
    // stopped.
    EXPECT_THROW(director->Play(), std::invalid_argument) << c.what;
    EXPECT_FALSE(director->isPlaying()) << c.what;
  }
}

}  // namespace
}  // namespace wk
