// Legacy clip playback: Play by name, IsPlaying, wrap modes, automatic play and clip events.
#include <memory>

#include "platform/animation/animation.h"
#include "support/engine_fixture.h"

namespace wk {
namespace {

// Exercises the Animation component, which plays clips by name on a single object without a
// controller. The fixture registers a short clip that runs once and sends LidOpen at its end, and
// a looping one; Play starts a clip and stops the others, and GetState exposes its time. LidProbe
// sits on the same object and counts the calls made through its operation table. The last test
// covers what the AnimationClip constructor refuses.
class LidProbe : public Behaviour {
 public:
  int opened = 0;
  void LidOpen() { ++opened; }
  const OperationTable& Operations() const override {
    static const OperationTable t = OperationTable::Of<LidProbe>({{"LidOpen", &LidProbe::LidOpen}});
    return t;
  }
};

class AnimationTest : public test::EngineTest {
 protected:
  // The event time is a fraction of the clip, so 1.0 means its end at 0.5 s and not one second in.
  std::shared_ptr<AnimationClip> open =
      std::make_shared<AnimationClip>("ChestOpen", 0.5f, WrapMode::kOnce, std::vector<AnimationEvent>{{1.0f, "LidOpen"}});
  std::shared_ptr<AnimationClip> spin = std::make_shared<AnimationClip>("Spin", 1.0f, WrapMode::kLoop);
  GameObject* chest = nullptr;
  Animation* anim = nullptr;

  // Leaves the component's default clip unset, so nothing plays until a test asks for it.
  void SetUp() override {
    chest = engine.CreateGameObject("chest");
    anim = chest->AddComponent<Animation>();
    anim->AddClip(open);
    anim->AddClip(spin);
  }
};

TEST_F(AnimationTest, OnceStopsAfterItsLengthAndRewinds) {
  EXPECT_FALSE(anim->isPlaying());
  ASSERT_TRUE(anim->Play("ChestOpen"));
  EXPECT_TRUE(anim->IsPlaying("ChestOpen"));
  // 29 frames are about 0.483 s, just short of the 0.5 s clip; the 30th reaches the end.
  Frames(29);
  EXPECT_TRUE(anim->IsPlaying("ChestOpen"));
  Frames(1);
  EXPECT_FALSE(anim->IsPlaying("ChestOpen"));
  // The time goes back to 0 at the end rather than staying at 0.5.
  EXPECT_FLOAT_EQ(anim->GetState("ChestOpen")->time, 0.0f);
}

TEST_F(AnimationTest, LoopKeepsPlayingAndPlayStopsTheOthers) {
  anim->Play("Spin");
  Seconds(2.5);
  EXPECT_TRUE(anim->IsPlaying("Spin"));
  // The normalised time keeps counting across loops, so it is 2.5 here and not the 0.5 of the
  // current loop. The tolerance absorbs rounding summed over the frames.
  EXPECT_NEAR(anim->GetState("Spin")->normalizedTime(), 2.5, 1e-3);
  anim->Play("ChestOpen");
  EXPECT_FALSE(anim->IsPlaying("Spin"));
  EXPECT_TRUE(anim->IsPlaying("ChestOpen"));
}

TEST_F(AnimationTest, ClampForeverHoldsTheEndAndCountsAsPlaying) {
  anim->wrapMode = WrapMode::kClampForever;
  // The clip itself says kOnce, yet under this second name the player's clamping mode is what
  // counts.
  anim->AddClip(open, "Held");  // resolved with the player's mode
  anim->Play("Held");
  // Four times the clip's length, so only a held end pose can still count as playing; it takes
  // Stop to end it.
  Seconds(2.0);
  EXPECT_TRUE(anim->IsPlaying("Held"));
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, ClipEventsReachTheObjectsBehavioursOncePerPlay) {
  auto* probe = chest->AddComponent<LidProbe>();
  anim->Play("ChestOpen");
  // Runs well past the 0.5 s clip. The event at the very end must still be sent although the clip
  // rewinds there, and not again afterwards.
  Seconds(1.0);
  EXPECT_EQ(probe->opened, 1);
  anim->Play("ChestOpen");
  Seconds(1.0);
  EXPECT_EQ(probe->opened, 2);
}

TEST_F(AnimationTest, PlaysTheDefaultClipWhenEnabledAndRefusesUnknownNames) {
  GameObject* pickup = engine.CreateGameObject("pickup");
  // The component plays its default clip on being enabled, so the clip must be set by then. Inside
  // Build, an assignment made after AddComponent still comes in time.
  engine.Build([&] {
    auto* a = pickup->AddComponent<Animation>();
    a->clip = spin;
  });
  auto* a = pickup->GetComponent<Animation>();
  EXPECT_TRUE(a->IsPlaying("Spin"));
  // A failed Play must not stop what is already running, as the next check confirms.
  EXPECT_FALSE(a->Play("Missing"));
  EXPECT_TRUE(a->IsPlaying("Spin"));
  a->set_enabled(false);
  EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimationTest, ScaledTimeZeroFreezesPlayback) {
  anim->Play("ChestOpen");
  engine.time().timeScale = 0.0f;
  // Frames still run, but each adds no scaled time, so the clip stays at 0 and still counts as
  // playing.
  Seconds(1.0);
  EXPECT_TRUE(anim->IsPlaying("ChestOpen"));
  EXPECT_FLOAT_EQ(anim->GetState("ChestOpen")->time, 0.0f);
}

// Covers an empty name, a length that is not above zero and an event before the start of the clip.
TEST(AnimationClipTest, RefusesBadClips) {
  EXPECT_THROW(AnimationClip("", 1.0f), std::invalid_argument);
  EXPECT_THROW(AnimationClip("A", 0.0f), std::invalid_argument);
  EXPECT_THROW(AnimationClip("A", 1.0f, WrapMode::kOnce, {{-0.1f, "X"}}), std::invalid_argument);
}

}  // namespace
}  // namespace wk
