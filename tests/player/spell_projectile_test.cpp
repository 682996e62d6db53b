// Straight spell projectiles on the real physics: the first target takes the hit, everything
// else is passed through, and the super spell's three shots fan out around the creature's facing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/creatures/player_templates.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "player/effects_handler.h"
#include "player/shoot_particle_effect.h"
#include "spell_fixture.h"

namespace wk {
namespace {

class ProjectileTest : public test::SpellFixture {
 protected:
  // Collects the shots alive at this moment; the pointers are good only until a shot hits or runs
  // out of time.
  std::vector<ShootParticleEffect*> Shots() const { return engine.FindObjectsOfType<ShootParticleEffect>(); }
  // Yaw of a flat direction, in degrees (0 along +Z, positive towards +X).
  static float Yaw(Vector3 d) { return std::atan2(d.x, d.z) * Mathf::kRad2Deg; }
};

TEST_F(ProjectileTest, ThePlasmaShotHitsTheFirstEnemyInLineAndEnds) {
  Enemy* first = Target({0, 0, 6});
  Enemy* second = Target({0, 0, 12});
  player->ApplyPlasma();
  ShootParticleEffect* shot = RunUntilReleased<ShootParticleEffect>();
  ASSERT_NE(shot, nullptr);
  // Held as a Ref because the shot is expected to be gone after the wait, when the raw pointer can
  // no longer be used.
  const Ref<GameObject> shotObject(&shot->gameObject());
  Seconds(1.0);
  EXPECT_EQ(DamageTaken(first), 2 * kBiteDamage);
  EXPECT_EQ(DamageTaken(second), 0);
  EXPECT_FALSE(shotObject) << "gone with its hit";
  // The effect is looked up as a child of the target, so it stays after the shot itself is
  // destroyed.
  EXPECT_NE(first->transform().Find("PlasmaShotHit"), nullptr) << "the hit effect is left on the target";
}

TEST_F(ProjectileTest, AShotPassesThroughWhatIsNoLivingEnemy) {
  Slab("Rock", "Untagged", {0, 1, 3}, {2, 2, 1});
  Enemy* dead = Target({0, 0, 6});
  // Takes exactly the health Target gave, leaving a dead body in the line of fire between the rock
  // and the living wolf.
  dead->ApplyDamage(kTargetHealth, -1);
  Frames(2);
  ASSERT_TRUE(dead->IsDead());
  Enemy* wolf = Target({0, 0, 11});
  player->ApplyPoison();
  ASSERT_NE(RunUntilReleased<ShootParticleEffect>(), nullptr);
  Seconds(1.0);
  // Poison deals 4 × 44 = 176. The full amount shows that neither obstacle used up the shot or
  // weakened it.
  EXPECT_EQ(DamageTaken(wolf), 4 * kBiteDamage) << "through the rock and the body";
}

TEST_F(ProjectileTest, AShotPassesThroughItsCasterAndHitsAnotherPlayersCreature) {
  // Online the spell layers include the players' layer.
  player->onlineEnemyLayer |= 1 << content::kPlayerLayer;
  GameObject* other =
      engine.Instantiate(content::PlayerTemplatePath(ReskinGameType::Amberfall), {0, 0, 8}, Quaternion::identity());
  other->GetComponent<HxPlayer>()->isControllable = false;
  Frames(2);
  // Launched behind the caster, so it flies through the caster's own body first.
  GameObject* go = engine.Instantiate(player->plasmaTemplate, {0, 1, -3}, Quaternion::identity());
  std::vector<GameObject*> hits;
  // The test launches the shot itself, so its own callback records the hits in place of a spell's
  // damage. The transform passed in tells the shot who its caster is.
  go->GetComponent<ShootParticleEffect>()->Init(player->transform(),
                                                [&](Collider* c) { hits.push_back(&c->gameObject()); });
  Seconds(1.0);
  // One single hit rules out the caster, whose body lies on the path from z = -3 to the other
  // creature at z = 8.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits.front(), other);
}

TEST_F(ProjectileTest, AShotThatHitsNothingIsGoneAfterTwoSeconds) {
  player->ApplyPlasma();
  ShootParticleEffect* shot = RunUntilReleased<ShootParticleEffect>();
  ASSERT_NE(shot, nullptr);
  const Ref<GameObject> shotObject(&shot->gameObject());
  const Vector3 from = shot->transform().position();
  Seconds(1.0);
  ASSERT_TRUE(shotObject);
  // After one second the distance flown equals the speed in units per second, with a tolerance of
  // 1 for the frame steps.
  EXPECT_NEAR((shot->transform().position() - from).magnitude(), ShootParticleEffect::kSpeed, 1.0f);
  // Brings the flight to 2.1 s, just past its two seconds.
  Seconds(1.1);
  EXPECT_FALSE(shotObject);
}

TEST_F(ProjectileTest, TheSuperShotsFanOutAroundTheCreaturesFacing) {
  // Turned away from +Z so that a fan built on world axes would fail: it would give 0, -15 and 15
  // degrees.
  player->transform().SetEulerAngles({0, 30, 0});
  Frames(1);
  player->ApplySuper();
  ASSERT_NE(RunUntilReleased<ShootParticleEffect>(), nullptr);
  std::vector<ShootParticleEffect*> shots = Shots();
  ASSERT_EQ(shots.size(), 3u);
  // The starting points are kept because direction is measured from the distance travelled.
  // Nothing stands in the way and 0.5 s is well within a shot's life, so the pointers stay good.
  std::vector<Vector3> starts;
  for (ShootParticleEffect* s : shots) starts.push_back(s->transform().position());
  Seconds(0.5);
  // The comparison goes by index, so it relies on the shots being found in the order they were
  // made: 30 + 0, 30 - 15, 30 + 15.
  const float expected[] = {30.0f, 15.0f, 45.0f};  // made at 0, -15 and +15 degrees
  for (size_t i = 0; i < shots.size(); ++i) {
    const Vector3 travel = shots[i]->transform().position() - starts[i];
    EXPECT_NEAR(Yaw(travel), expected[i], 0.5f) << "shot " << i;
    EXPECT_NEAR(travel.y, 0.0f, 1e-3f);
  }
  // The poison launch flash plays at the throwing hand.
  GameObject* flash = player->gameObject().GetComponentInChildren<EffectsHandler>(true)->poisonLaunchEffect.get();
  ASSERT_NE(flash, nullptr);
  EXPECT_TRUE(flash->activeSelf());
  // The flash has to hang from the hand's transform, so that it moves with the hand while it
  // plays.
  EXPECT_EQ(flash->transform().parent(), &player->throwHandTransform->transform());
}

TEST_F(ProjectileTest, ThreeSuperShotsCanHitThreeEnemies) {
  // The outer wolves stand on the 15 degree lines, 8 units out: x = ±2.07 and z = 7.73. Each shot
  // of the fan therefore has one target of its own.
  Enemy* left = Target({-8 * std::sin(15 * Mathf::kDeg2Rad), 0, 8 * std::cos(15 * Mathf::kDeg2Rad)});
  Enemy* middle = Target({0, 0, 8});
  Enemy* right = Target({8 * std::sin(15 * Mathf::kDeg2Rad), 0, 8 * std::cos(15 * Mathf::kDeg2Rad)});
  player->ApplySuper();
  Seconds(1.5);
  // Every shot carries the full 6 × 44 = 264; the damage is not divided among the three.
  for (Enemy* e : {left, middle, right}) EXPECT_EQ(DamageTaken(e), 6 * kBiteDamage);
}

}  // namespace
}  // namespace wk
