// Tweens: exact end values, loops, sequences, completion, time scale, and death of their targets.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/tweens.h"
#include "ui_fixture.h"

namespace wk {
namespace {

// Steps tweens through engine frames and checks the values they write, when they complete and how
// they end early. A tween is created, configured by chained calls on its handle and then advanced
// by Frames or Seconds, after which the test reads the target or the handle. The image from SetUp
// is the usual target and starts fully opaque, and log records the order in which callbacks run. A
// frame here is 1/60 s, so 30 frames make up a tween of half a second.
class TweenTest : public test::UiTest {
 protected:
  Image* image = nullptr;
  std::vector<std::string> log;

  void SetUp() override {
    UiTest::SetUp();
    image = Place("overlay", {0, 0}, {100, 100})->AddComponent<Image>();
  }
};

TEST_F(TweenTest, FadeLandsExactlyOnItsEndValueAtItsDurationAndCompletesOnce) {
  int completed = 0;
  Tween t = Tweens::Fade(*image, 0.3f, 0.5f).SetEase(Ease::kLinear).OnComplete([&] { ++completed; });
  Frames(15);
  // Halfway from 1 to 0.3: 1 - 0.7 * 0.5 = 0.65.
  EXPECT_NEAR(image->alpha(), 0.65f, 1e-4f);
  // Now 29 of the 30 frames have run and alpha is about 0.323, so the tween must be neither
  // finished nor reported as such.
  Frames(14);
  EXPECT_GT(image->alpha(), 0.3f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(completed, 0);
  Frames(1);
  // Compared exactly, not nearly: the last step has to write the end value itself and not a sum of
  // rounded steps.
  EXPECT_EQ(image->alpha(), 0.3f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
  Frames(30);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  const Ease eases[] = {Ease::kLinear,   Ease::kInQuad,   Ease::kOutQuad, Ease::kInOutQuad, Ease::kInCubic,
                        Ease::kOutCubic, Ease::kInOutCubic, Ease::kInSine, Ease::kOutSine,   Ease::kInOutSine,
                        Ease::kInBack,   Ease::kOutBack,  Ease::kInOutBack};
  for (Ease e : eases) {
    // Exact at both ends, since a tween's end value can only be exact if its ease returns exactly
    // 1 there.
    EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f) << static_cast<int>(e);
    EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f) << static_cast<int>(e);
  }
  // Eased progress may leave 0..1 between the ends, so it must not be clamped on the way to the
  // target.
  EXPECT_GT(Easing::Evaluate(Ease::kOutBack, 0.7f), 1.0f) << "out-back overshoots before settling";
  EXPECT_LT(Easing::Evaluate(Ease::kInBack, 0.2f), 0.0f);
  EXPECT_NEAR(Easing::Evaluate(Ease::kInOutQuad, 0.5f), 0.5f, 1e-6f);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndEndWhereTheLastLoopEnds) {
  struct Case {
    LoopType type;
    int loops;
    float atQuarterPastOne;  // value at 1.25 s
    // A yoyo runs every second loop backwards: two loops end back at 0, three end at 1. For the
    // same reason its value at 1.25 s is 1 - 0.25 = 0.75.
    float atEnd;
  } cases[] = {
      {LoopType::kRestart, 2, 0.25f, 1.0f},
      {LoopType::kYoyo, 2, 0.75f, 0.0f},
      {LoopType::kYoyo, 3, 0.75f, 1.0f},
  };
  for (const Case& c : cases) {
    float value = -1.0f;
    int completed = 0;
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
        .SetEase(Ease::kLinear)
        .SetLoops(c.loops, c.type)
        .OnComplete([&] { ++completed; });
    Seconds(1.25);
    EXPECT_NEAR(value, c.atQuarterPastOne, 1e-4f);
    // Runs half a second past the end, so a second completion or a further write would show up.
    // With two loops that is 2 - 1.25 + 0.5 = 1.25 s more.
    Seconds(c.loops - 1.25 + 0.5);
    EXPECT_EQ(value, c.atEnd);
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  int completed = 0;
  Tween t = Tweens::Scale(image->transform(), 1.1f, 0.25f).SetLoops(-1, LoopType::kYoyo).OnComplete([&] { ++completed; });
  // Forty loops of 0.25 s, and still no completion.
  Seconds(10);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(completed, 0);
  t.Complete();  // an endless tween has no end to jump to: it just stops
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  Tweens::Fade(*image, 1.0f, 0.5f).SetEase(Ease::kLinear).SetDelay(1.0f);
  image->set_alpha(0.8f);
  Seconds(0.5);
  image->set_alpha(0.0f);  // changed during the delay: the fade starts from here
  Seconds(0.5);
  EXPECT_NEAR(image->alpha(), 0.0f, 1e-4f);
  Seconds(0.25);
  // Halfway from 0 to 1. Had the start been read at 0.8, alpha would be 0.9 here.
  EXPECT_NEAR(image->alpha(), 0.5f, 1e-4f);
}

TEST_F(TweenTest, SequencePlaysInTimelineOrder) {
  // Fade a label out, swap its text, wait, fade it back in; a scale joins the last fade.
  Text* label = image->gameObject().AddComponent<Text>();
  image->set_enabled(false);
  label->set_text("旧");
  Sequence s = Tweens::CreateSequence();
  s.Append(Tweens::Fade(*label, 0.0f, 0.5f).SetEase(Ease::kLinear).OnComplete([&] { log.push_back("out"); }))
      .AppendCallback([&] {
        // Records the alpha as the callback sees it. The fade ends at the same 0.5 s, so a logged
        // 0 proves that the fade's last step is applied before the callback runs.
        log.push_back("swap at " + std::to_string(label->alpha()));
        label->set_text("新");
      })
      .AppendInterval(1.0f)
      .Append(Tweens::Fade(*label, 1.0f, 0.5f).SetEase(Ease::kLinear).OnComplete([&] { log.push_back("in"); }))
      .Join(Tweens::Scale(label->transform(), 2.0f, 0.25f).OnComplete([&] { log.push_back("scaled"); }));
  s.OnComplete([&] { log.push_back("done"); });
  // 0.5 fade + 1.0 wait + 0.5 fade. The callback takes no time, and the joined scale starts with
  // the last fade at 1.5 s and ends before it, so neither adds length.
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);

  Seconds(1.0);
  EXPECT_EQ(label->text(), "新");
  EXPECT_EQ(label->alpha(), 0.0f);
  // At 1.75 s the second fade is halfway and the 0.25 s scale has just ended, which is why
  // "scaled" is logged before "in".
  Seconds(0.75);
  EXPECT_NEAR(label->alpha(), 0.5f, 1e-4f) << "the second fade started from 0 at 1.5 s";
  EXPECT_EQ(label->transform().localScale(), Vector3(2, 2, 2));
  Seconds(0.5);
  EXPECT_EQ(label->alpha(), 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"out", "swap at 0.000000", "scaled", "in", "done"}));
}

TEST_F(TweenTest, LoopingSequenceReplaysItsCallbacks) {
  struct Case {
    LoopType type;
    // In the yoyo case the second loop runs the timeline backwards, so it meets "mid" at 0.5 s
    // before "start" at 0.
    std::vector<std::string> expected;
  } cases[] = {
      {LoopType::kRestart, {"start", "mid", "start", "mid"}},
      {LoopType::kYoyo, {"start", "mid", "mid", "start"}},
  };
  for (const Case& c : cases) {
    log.clear();
    Sequence s = Tweens::CreateSequence();
    s.AppendCallback([&] { log.push_back("start"); })
        .Append(Tweens::Fade(*image, 0.0f, 0.5f))
        .AppendCallback([&] { log.push_back("mid"); })
        .Append(Tweens::Fade(*image, 1.0f, 0.5f));
    s.SetLoops(2, c.type);
    image->set_alpha(1.0f);
    Seconds(0.25);
    // Halfway through the first fade; the default ease has covered more than half of the way by
    // then.
    EXPECT_LT(image->alpha(), 0.5f);
    Seconds(2.0);
    EXPECT_EQ(log, c.expected);
    EXPECT_FALSE(s.IsActive());
  }
}

TEST_F(TweenTest, SequenceCannotChangeOnceStarted) {
  Sequence s = Tweens::CreateSequence();
  s.AppendInterval(1.0f);
  // One frame is enough to start the sequence and so to fix its timeline.
  Frames(1);
  EXPECT_THROW(s.Append(Tweens::Fade(*image, 0.0f, 1.0f)), std::logic_error);
  // Refused for another reason, as this sequence has not started: an endless tween has no length,
  // so nothing could be placed after it.
  EXPECT_THROW(Tweens::CreateSequence().Append(Tweens::Fade(*image, 0, 1).SetLoops(-1)), std::logic_error);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheWorldIsPaused) {
  Time::SetTimeScale(0.0f);
  float menu = 0.0f;
  float world = 0.0f;
  Tweens::Value(0, 1, 0.5f, [&](float v) { menu = v; }).SetUnscaledTime();
  Tweens::Value(0, 1, 0.5f, [&](float v) { world = v; });
  Seconds(1.0);
  EXPECT_EQ(menu, 1.0f);
  EXPECT_EQ(world, 0.0f);
  // The unscaled tween has finished and left; the scaled one is still waiting at 0.
  EXPECT_EQ(tweens.activeCount(), 1u);
  Time::SetTimeScale(1.0f);
  // With the scale back at 1 the waiting tween needs its full 0.5 s, as no time passed for it
  // during the pause.
  Seconds(0.5);
  EXPECT_EQ(world, 1.0f);
}

TEST_F(TweenTest, TweenStopsWithItsDestroyedTargetAndNeverTouchesItAgain) {
  int calls = 0;
  int completed = 0;
  Tweens::Fade(*image, 0.0f, 1.0f).OnComplete([&] { ++completed; });
  // A value tween only calls a function, so SetTarget names the object whose end must stop it.
  Tweens::Value(0, 1, 1.0f, [&](float) { ++calls; }).SetTarget(&image->gameObject());
  Frames(10);
  const int before = calls;
  engine.Destroy(&image->gameObject());
  Frames(1);  // destroyed at the end of this frame: already left alone in it
  EXPECT_EQ(calls, before);
  Seconds(2.0);
  EXPECT_EQ(calls, before);
  // Losing the target is not a completion, so OnComplete stays silent.
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, DestroyedTargetInsideASequenceIsSkippedWhileTheRestPlays) {
  GameObject* other = Place("other", {0, 0}, {10, 10});
  auto* group = other->AddComponent<CanvasGroup>();
  Sequence s = Tweens::CreateSequence();
  s.Append(Tweens::Fade(*image, 0.0f, 0.5f)).Join(Tweens::Fade(*group, 0.0f, 1.0f).SetEase(Ease::kLinear));
  // 0.1 s in, both fades are under way when the image goes. The group's fade must still reach 0 at
  // 1.0 s, and the sequence must still finish.
  Frames(6);
  engine.Destroy(&image->gameObject());
  Seconds(1.0);
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
  GameObject* go = &image->gameObject();
  Text* label = go->AddComponent<Text>();
  int completed = 0;
  Tween fade = Tweens::Fade(*image, 0.0f, 1.0f);
  Tweens::Fade(*label, 0.0f, 1.0f).OnComplete([&] { ++completed; });
  Tween other = Tweens::Value(0, 1, 1, [](float) {});
  Frames(1);
  // Naming the component ends only its own tween; the label's on the same object goes on.
  EXPECT_EQ(tweens.Kill(image), 1);
  EXPECT_FALSE(fade.IsActive());
  // The image's fade is already gone, so the label's is the only one left to count. The value
  // tween has no target and is not matched.
  EXPECT_EQ(Tweens::Kill(go, true), 1) << "a game object also names its components' tweens";
  EXPECT_EQ(label->alpha(), 0.0f) << "completing jumps to the end";
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(other.IsActive());
  Tweens::KillAll();
  EXPECT_FALSE(other.IsActive());
  other.SetEase(Ease::kLinear).Kill();  // a finished handle is harmless
}

TEST_F(TweenTest, CompletionCanChainANewTween) {
  // The new fade is started from within a completion callback, so the tween system must accept
  // additions at that point.
  Tweens::Fade(*image, 0.0f, 0.5f).OnComplete([&] { Tweens::Fade(*image, 1.0f, 0.5f).SetEase(Ease::kLinear); });
  Seconds(0.5);
  EXPECT_NEAR(image->alpha(), 0.0f, 1e-4f);
  Seconds(0.25);
  EXPECT_NEAR(image->alpha(), 0.5f, 1e-4f);
}

TEST_F(TweenTest, BadArgumentsAreRefused) {
  EXPECT_THROW(Tweens::Fade(*image, 0.0f, -1.0f), std::invalid_argument);
  // Zero is refused, while -1 is the valid request for endless loops.
  EXPECT_THROW(Tweens::Fade(*image, 0.0f, 1.0f).SetLoops(0), std::invalid_argument);
  EXPECT_THROW(Tweens::Fade(*image, 0.0f, 1.0f).SetDelay(-0.5f), std::invalid_argument);
}

TEST_F(TweenTest, EngineGetsATweenSystemOnFirstUse) {
  // The fixture's own engine has its tween system from the start through the tweens member; this
  // one has none until the call below.
  Engine bare;
  float value = 0.0f;
  Tweens::Value(bare, 0, 1, 0.5f, [&](float v) { value = v; });
  bare.Run(0.5);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, TweenStartedFromAButtonClickRunsInThatFrame) {
  // The click is handled in the frame's input phase and the tween advances in its late phase.
  Engine fresh;
  EventSystem& es = EventSystem::Of(fresh);
  GameObject* root = fresh.CreateGameObject("Canvas");
  root->AddComponent<Canvas>();
  GameObject* go = fresh.CreateGameObject("b", &root->transform());
  // Large enough to lie under the pointer at (10, 10): centred on the 1280 by 720 screen, it spans
  // -360 to 1640 across.
  RectTransform::Of(*go).set_sizeDelta({2000, 2000});
  auto* img = go->AddComponent<Image>();
  go->AddComponent<Button>()->onClick.Add([img] { Tweens::Fade(*img, 0.0f, 0.1f).SetEase(Ease::kLinear); });
  es.PointerDown(0, {10, 10});
  es.PointerUp(0, {10, 10});
  // Half of the 0.1 s fade in a single frame. If the tween first moved in the next frame, alpha
  // would still be 1.
  fresh.Frame(0.05);
  EXPECT_NEAR(img->alpha(), 0.5f, 1e-4f);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelay) {
  int calls = 0;
  Tweens::DelayedCall(2.0f, [&] { ++calls; });
  Seconds(1.9);
  EXPECT_EQ(calls, 0);
  Seconds(0.2);
  EXPECT_EQ(calls, 1);
  Seconds(3.0);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace wk
