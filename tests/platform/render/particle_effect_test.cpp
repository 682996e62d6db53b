// Emission, lifetime, budget and playback of particle effects.
#include "platform/render/particle_effect.h"

#include "support/engine_fixture.h"

namespace wk {
namespace {

// Checks how many particles live, where they go and when an effect counts as playing, by running
// the engine for set times. SetUp's rate of 30 a second and lifetime of 0.5 s settle at 30 * 0.5 =
// 15 live particles, and several tests lean on that number. Counts allow one either way, since
// births and deaths fall on whole frames.
class ParticleEffectTest : public test::EngineTest {
 protected:
  ParticleEffect* fx = nullptr;
  void SetUp() override {
    engine.Build([&] {
      fx = engine.CreateGameObject("fx")->AddComponent<ParticleEffect>();
      fx->emissionRate = 30.0f;
      fx->startLifetime = 0.5f;
      fx->duration = 1.0f;
      // Without spread or radius the particles leave from the emitter's origin straight along its
      // up axis, so the motion test can work out where they should be.
      fx->spreadAngle = 0.0f;
      fx->shapeRadius = 0.0f;
    });
  }
};

TEST_F(ParticleEffectTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
  Seconds(0.25);
  // 30 a second for a quarter second is 7.5, and none is old enough to die yet.
  EXPECT_NEAR(fx->particleCount(), 7, 1);
  Seconds(0.75);
  // Only the last half second's particles are alive.
  EXPECT_NEAR(fx->particleCount(), 15, 1);
  for (const Particle& p : fx->particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST_F(ParticleEffectTest, ParticlesMoveAlongTheEmitterAxisInWorldSpace) {
  fx->transform().SetEulerAngles({90, 0, 0});  // pitched: local up now points along world +Z
  fx->transform().SetPosition({0, 5, 0});
  Seconds(0.2);
  ASSERT_GT(fx->particleCount(), 0);
  Vector3 axis = fx->transform().up();
  for (const Particle& p : fx->particles()) {
    // A particle that has not moved has a zero offset, which has no direction to compare.
    if (p.age == 0.0f) continue;  // emitted this frame, not moved yet
    Vector3 travelled = p.position - Vector3{0, 5, 0};
    EXPECT_NEAR(Vector3::Dot(travelled.normalized(), axis), 1.0f, 1e-3f);
    EXPECT_NEAR(travelled.magnitude(), p.age * fx->startSpeed, 0.05f);
  }
}

TEST_F(ParticleEffectTest, NeverExceedsItsBudget) {
  fx->emissionRate = 5000.0f;
  fx->maxParticles = 40;
  fx->startLifetime = 5.0f;
  // The burst fills the budget at once. With a lifetime of 5 s none dies in the next half second,
  // so the 2500 that fall due find no room.
  fx->Emit(100);
  EXPECT_EQ(fx->particleCount(), 40);
  Seconds(0.5);
  EXPECT_EQ(fx->particleCount(), 40);
}

TEST_F(ParticleEffectTest, AOneShotEffectStopsPlayingOnceItsLastParticleDies) {
  fx->loop = false;
  // Emission ended at 1.0 s, but particles born after 0.6 s are still alive. Another half second
  // passes 1.5 s, when the last of them is due to die.
  Seconds(1.1);
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_FALSE(fx->isEmitting());
  int left = fx->particleCount();
  EXPECT_GT(left, 0);
  Seconds(0.5);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->isPlaying());
  fx->Play();
  Seconds(0.2);
  EXPECT_GT(fx->particleCount(), 0) << "Play starts a new cycle";
}

TEST_F(ParticleEffectTest, ALoopingEffectKeepsEmittingPastItsDuration) {
  Seconds(3.0);
  EXPECT_TRUE(fx->isEmitting());
  EXPECT_NEAR(fx->particleCount(), 15, 1);
}

TEST_F(ParticleEffectTest, StopLetsLiveParticlesFadeAndStopClearRemovesThem) {
  Seconds(0.5);
  fx->Stop();
  // Stopping by hand ends playing at once though particles remain, unlike a one-shot effect, which
  // plays until its last one dies.
  EXPECT_FALSE(fx->isPlaying());
  int before = fx->particleCount();
  Seconds(0.1);
  EXPECT_LT(fx->particleCount(), before) << "no new ones, old ones die";
  EXPECT_GT(fx->particleCount(), 0);
  fx->Play();
  Seconds(0.2);
  fx->Stop(true);
  EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(ParticleEffectTest, FreezesWhileTheGameIsPaused) {
  Seconds(0.3);
  int count = fx->particleCount();
  Vector3 first = fx->particles().front().position;
  Time::SetTimeScale(0.0f);
  Seconds(1.0);
  EXPECT_EQ(fx->particleCount(), count);
  EXPECT_EQ(fx->particles().front().position, first);
  // The time scale is static, so it is put back to keep later tests from running frozen.
  Time::SetTimeScale(1.0f);
}

TEST_F(ParticleEffectTest, ColourAndSizeRunFromStartToEndOverALifetime) {
  fx->startColor = Color::red();
  fx->endColor = Color(1, 0, 0, 0);
  fx->startSize = 1.0f;
  fx->endSize = 0.0f;
  // A particle built by hand at half its lifetime tests the blend apart from emission: alpha runs
  // from 1 to 0 and is 0.5 here.
  Particle p;
  p.color = Color::red();
  p.size = 1.0f;
  p.lifetime = 2.0f;
  p.age = 1.0f;
  EXPECT_NEAR(fx->ColorOf(p).a, 0.5f, 1e-5f);
  EXPECT_NEAR(fx->SizeOf(p), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace wk
