// An enemy from placement to kill: its stats, its health bar, the reward, and its body.
#include <gtest/gtest.h>

#include "enemies/enemy_eat_transform.h"
#include "enemy_fixture.h"
#include "persistence/controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/floating_bar.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "player/ragdoll_switcher.h"

namespace wk::test {
namespace {

using S = Constants::EnemyState;

class EnemyKillTest : public EnemyFixture {};

// Walks through the stages by hand instead of calling Place, because the values between Reset and
// Init matter. Health is scaled in the first Reset; a second scaling would give 144 × 1.8 = 259.
// The bite stays at 7 until Init.
TEST_F(EnemyKillTest, HealthIsScaledOnceAndTheBiteAtPlacement) {
  Enemy* e = Pooled(kWolf);
  EXPECT_EQ(e->MaxHealth(), 144) << "80 × 1.8, truncated";
  EXPECT_EQ(e->health, 144);
  e->Reset();
  EXPECT_EQ(e->MaxHealth(), 144) << "a pooled instance is scaled once";
  EXPECT_EQ(e->DamageValue(), 7) << "the bite is scaled at placement";
  e->transform().SetPosition({0, 3, 0});
  e->gameObject().SetActive(true);
  e->Init();
  EXPECT_EQ(e->DamageValue(), 10) << "7 + truncate(3.5)";
  EXPECT_EQ(e->State(), S::kEnemyIdle);
  EXPECT_TRUE(e->wasPlaced());
  EXPECT_NEAR(e->transform().position().y, 0.02f, 1e-3f) << "stands on the ground it was dropped on";
}

TEST_F(EnemyKillTest, HealthBarTurnsYellowAtThirtyPercentAndRedAtTen) {
  Creature({0, 1, -30});
  Enemy* e = PlaceAwake(kWolf, {0, 0, 0});
  FloatingBar* bar = e->energyBar.get();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->shown);
  EXPECT_EQ(bar->fillColor, Color::green());
  struct Step {
    int damage;
    Color expected;
  };
  // Of 144: 45 is 31 %, 44 is 30 %, 16 is 11 %, 15 is 10 % (truncated percentages).
  const int health = e->MaxHealth();
  e->ApplyDamage(health - 45, -1);  // 45 left: 31 %
  EXPECT_EQ(bar->fillColor, Color::green());
  // Leaves 44, 16 and 15 health in turn. One point separates 45 from 44 and 16 from 15, so each
  // colour change is pinned to its threshold, and 30 % and 10 % themselves already take the new
  // colour.
  for (Step s : {Step{1, Color::yellow()}, Step{28, Color::yellow()}, Step{1, Color::red()}}) {
    e->ApplyDamage(s.damage, -1);
    EXPECT_EQ(bar->fillColor, s.expected) << "at " << e->health;
  }
  // The fill is the exact ratio, here 15 / 144 or about 0.104, not the truncated percentage that
  // chooses the colour.
  EXPECT_FLOAT_EQ(bar->fill(), static_cast<float>(e->health) / static_cast<float>(health));
}

TEST_F(EnemyKillTest, AKillPaysTheRewardRefillsHealthAndLeavesAnEdibleBody) {
  HxPlayer* p = Creature({0, 1, -30});
  // The creature is hurt first, so that a refill by the kill can show as a gain.
  ui->ReduceHealth(300);
  const float hurt = Health();
  Enemy* e = PlaceAwake(kWolf, {0, 0, 0});
  const int pointsBefore = Controller::GetCurrency();
  std::vector<Enemy*> deaths;
  // Collecting the enemies, rather than setting a flag, checks both who died and that the event
  // came once.
  e->onDeath.Add([&](Enemy* who) { deaths.push_back(who); });

  // The first 100 leaves 44 of 144, so the call returns false and pays nothing. The second empties
  // the bar and returns true.
  EXPECT_FALSE(e->ApplyDamage(100, -1));
  EXPECT_EQ(Controller::GetCurrency(), pointsBefore) << "no reward before the kill";
  EXPECT_TRUE(e->ApplyDamage(100, -1)) << "the bite that empties the bar kills";

  EXPECT_EQ(e->State(), S::kEnemyDead);
  // The reward goes to two places, the stored currency and the run's own tally, and the HUD text
  // shows the tally.
  EXPECT_EQ(Controller::GetCurrency(), pointsBefore + 60);
  EXPECT_EQ(gc->collectedCurrency, 60);
  EXPECT_EQ(hud->pointsCollectedUI->text(), "冒险点: 60");
  EXPECT_GT(Health(), hurt) << "the kill refills the creature's health";
  EXPECT_EQ(deaths, std::vector<Enemy*>{e});
  EXPECT_FALSE(e->energyBar->shown);

  // The body: tagged for eating, a trigger the creature can walk into, on the dead layer.
  EXPECT_EQ(e->gameObject().tag(), "EatEnemy");
  EXPECT_TRUE(e->mainCollider()->isTrigger());
  EXPECT_NE(e->GetComponent<EnemyEatTransform>(), nullptr);
  EXPECT_EQ(e->gameObject().layer(), LayerMask::NameToLayer("EnemyDead"));
  Frames(90);  // the ragdoll takes over once the death animation has played
  EXPECT_EQ(e->body(), nullptr) << "the ragdoll replaces the body";
  EXPECT_TRUE(e->ragdollSwitcher->isRagdollOn());
  (void)p;
}

// Where each drawn part of the model sits in the frame of each ragdoll bone: [part][bone].
std::vector<std::vector<Vector3>> PartsInBoneFrames(GameObject& model) {
  // A part that moves rigidly with a bone keeps the same coordinates in that bone's frame however
  // the body falls. Comparing these tables before and after therefore shows whether a part was
  // carried. Both loops walk the hierarchy in the same way each time, so the indices match as long
  // as the model gains or loses no part or bone.
  std::vector<std::vector<Vector3>> out;
  for (MeshRenderer* r : model.GetComponentsInChildren<MeshRenderer>(true)) {
    out.emplace_back();
    for (Rigidbody* bone : model.GetComponentsInChildren<Rigidbody>(true)) {
      out.back().push_back(bone->transform().InverseTransformPoint(r->transform().position()));
    }
  }
  return out;
}

TEST_F(EnemyKillTest, AFallenBodyTakesEveryPartAlong) {
  Creature({0, 1, -30});
  Enemy* e = PlaceAwake(kWolf, {0, 0, 0});
  // Standing still, the wolf moves its body only by falling, so the distance check below measures
  // the fall and not a walk.
  e->tuning.speed = 0;
  Frames(2);
  GameObject& model = *e->model;
  const auto before = PartsInBoneFrames(model);
  const Vector3 bodyBefore = model.transform().Find("Body")->position();
  e->ApplyDamage(1000, -1);
  Seconds(3.0);
  ASSERT_TRUE(e->ragdollSwitcher->isRagdollOn());
  // Without this, a model that never moved would pass the check on its parts.
  ASSERT_GT(Vector3::Distance(model.transform().Find("Body")->position(), bodyBefore), 0.1f) << "the body fell";
  const auto after = PartsInBoneFrames(model);
  ASSERT_EQ(after.size(), before.size());
  for (size_t part = 0; part < after.size(); ++part) {
    // Matching one bone is enough, since a part follows a single bone while the others shift
    // around it.
    bool carried = false;
    for (size_t bone = 0; bone < after[part].size(); ++bone) {
      carried = carried || Vector3::Distance(after[part][bone], before[part][bone]) < 1e-3f;
    }
    EXPECT_TRUE(carried) << "part " << part << " was left where the body stood";
  }
}

TEST_F(EnemyKillTest, DamageToADeadEatenOrPooledEnemyPaysNothingAndKillsNothing) {
  Creature({0, 1, -30});
  Enemy* e = PlaceAwake(kWolf, {0, 0, 0});
  int deaths = 0;
  e->onDeath.Add([&](Enemy*) { ++deaths; });
  ASSERT_TRUE(e->ApplyDamage(1000, -1));
  // Read after the first kill, so it already includes that reward. Any later difference would be a
  // second payment.
  const int points = Controller::GetCurrency();
  EXPECT_TRUE(e->ApplyDamage(1000, -1)) << "a body reports the hit as done";
  e->Remove(true);
  ASSERT_EQ(e->State(), S::kEnemyEaten);
  EXPECT_TRUE(e->ApplyDamage(1000, -1));
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(Controller::GetCurrency(), points);
  EXPECT_EQ(gc->collectedCurrency, 60);

  // One still in the pool has never been placed: a stray hit does nothing to it.
  Enemy* pooled = Pooled(kWolf);
  // Goes through EnemyActions, the route a hit takes from outside. The false result differs from a
  // dead enemy's true: nothing was hit, rather than already finished.
  auto* actions = pooled->gameObject().AddComponent<EnemyActions>();
  EXPECT_FALSE(actions->ApplyDamage(1000, true));
  EXPECT_EQ(pooled->health, 144);
  EXPECT_EQ(pooled->State(), S::kEnemyFree);
  EXPECT_EQ(Controller::GetCurrency(), points);
}

}  // namespace
}  // namespace wk::test
