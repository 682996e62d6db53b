// How enemies leave the population's count and the scene: once per counted enemy whatever
// reports it, never below zero, the stray removed, the drowned body gone after 2 s.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "enemy_fixture.h"
#include "persistence/controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/render/floating_bar.h"
#include "world/water.h"

namespace wk::test {
namespace {

using S = Constants::EnemyState;

class EnemyRemovalTest : public EnemyFixture {
 protected:
  GameObject* wall = nullptr;
  // Hands the enemy a made-up contact with a wall tagged as the boundary, so no physics step is
  // needed. The wall is created at the first touch and reused, which lets a case touch it twice.
  void TouchBoundary(Enemy* e) {
    if (!wall) {
      wall = engine.CreateGameObject("BoundaryWall");
      wall->set_tag("BoundaryCollider");
    }
    Collision c;
    c.gameObject = wall;
    e->DispatchCollision(Behaviour::ContactPhase::kEnter, c);
  }
};

// One way out of play, as a sequence of reports that the enemy must survive without being counted
// twice. The boundary cases leave killFirst false because the contact itself has to finish a
// living enemy.
struct RemovalCase {
  const char* name;
  bool killFirst;
  std::vector<const char*> reports;  // "unseen", "eaten", "boundary", in order
};
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class RemovalPathTest : public EnemyRemovalTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalPathTest, ACountedEnemyLeavesTheCountExactlyOnce) {
  Creature({0, 1, -30});
  // The deer is there to expose a double decrement. The count stops at zero, so with the wolf
  // alone a second decrement would go unnoticed; with two counted enemies it would give 0 instead
  // of 1.
  Enemy* other = Place(kDeer, {20, 0, 0});
  Enemy* e = PlaceAwake(kWolf, {0, 0, 0});
  ASSERT_EQ(generator->totalEnemies, 2);
  if (GetParam().killFirst) e->ApplyDamage(1000, -1);
  // Copying each word into a std::string makes == compare text and not pointers. A word that
  // matches none of the three does nothing.
  for (std::string r : GetParam().reports) {
    if (r == "unseen") e->OnRendererInvisible();
    if (r == "eaten") e->Remove(true);
    if (r == "boundary") TouchBoundary(e);
  }
  EXPECT_EQ(generator->totalEnemies, 1) << "only this enemy left the count";
  // IsDead has to hold for an eaten enemy as well as for a body, since cases such as
  // UnseenThenEaten end with Remove.
  EXPECT_TRUE(e->IsDead());
  EXPECT_TRUE(other->isCountedInPopulation);
}

INSTANTIATE_TEST_SUITE_P(Paths, RemovalPathTest,
                         ::testing::Values(RemovalCase{"UnseenThenEaten", true, {"unseen", "eaten"}},
                                           RemovalCase{"EatenThenUnseen", true, {"eaten", "unseen"}},
                                           RemovalCase{"UnseenTwiceThenEaten", true, {"unseen", "unseen", "eaten"}},
                                           RemovalCase{
                                               "BoundaryThenUnseenThenEaten", false, {"boundary", "unseen", "eaten"}},
                                           RemovalCase{"BoundaryTwice", false, {"boundary", "boundary"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyRemovalTest, AnUnseenLivingEnemyFreezesAndStaysCounted) {
  Creature({0, 1, -30});
  Enemy* e = PlaceAwake(kWolf, {0, 0, 0});
  EXPECT_FALSE(e->body()->isKinematic());
  EXPECT_TRUE(e->boxCollider()->enabled());
  // Going out of sight undoes what waking switched on, the moving body, the collider and the bar,
  // but it is not a removal, so the count stays at 1.
  e->OnRendererInvisible();
  EXPECT_EQ(e->State(), S::kEnemyIdle);
  EXPECT_TRUE(e->body()->isKinematic());
  EXPECT_FALSE(e->boxCollider()->enabled());
  EXPECT_FALSE(e->energyBar->shown);
  EXPECT_EQ(generator->totalEnemies, 1);
}

TEST_F(EnemyRemovalTest, TheCountNeverGoesBelowZeroAndUncountedEnemiesDoNotLowerIt) {
  Creature({0, 1, -30});
  Enemy* counted = Place(kWolf, {0, 0, 0});
  // Placed without the flag, so the count is 1 for two enemies, and killing and removing this one
  // has to leave it there.
  Enemy* handPlaced = Place(kWolf, {10, 0, 0}, /*counted=*/false);
  ASSERT_EQ(generator->totalEnemies, 1);
  handPlaced->ApplyDamage(1000, -1);
  handPlaced->Remove(true);
  EXPECT_EQ(generator->totalEnemies, 1);

  // Leaves `counted` with its flag set while the total is already zero, so lowering the total
  // blindly would give -1.
  generator->totalEnemies = 0;  // as after a second Init
  counted->ApplyDamage(1000, -1);
  counted->Remove(true);
  EXPECT_EQ(generator->totalEnemies, 0);
}

// Three enemies separate the conditions of the check: a living one too far away, a body equally
// far away, and a living one still within range. Only the first may go, taking the count from 3 to
// 2.
TEST_F(EnemyRemovalTest, AStrayMoreThan300AwayIsRemovedWithoutRewardAtTheNextCheck) {
  Creature({0, 1, -30});
  ui->ReduceHealth(200);
  const float health = Health();
  Enemy* stray = PlaceAwake(kWolf, {0, 0, 50});
  Enemy* body = PlaceAwake(kWolf, {20, 0, 50});
  body->ApplyDamage(1000, -1);
  // Points and health are read after the body's kill has paid out, so an unchanged value later
  // means that removing the stray gave neither reward nor refill.
  const int points = Controller::GetCurrency();
  const float afterKill = Health();
  Enemy* near = PlaceAwake(kWolf, {0, 0, 60});
  ASSERT_EQ(generator->totalEnemies, 3);
  // Beyond the ground's edge: 430 and 270 (plus its wander) from the creature.
  stray->transform().SetPosition({0, 0, 400});
  body->transform().SetPosition({20, 0, 400});
  near->transform().SetPosition({0, 0, 240});
  // Long enough for the next removal check to have run.
  Seconds(2.1);
  EXPECT_EQ(stray->State(), S::kEnemyEaten);
  EXPECT_FALSE(stray->gameObject().activeSelf()) << "it is gone from the scene";
  EXPECT_EQ(near->State(), S::kEnemyIdle);
  EXPECT_EQ(body->State(), S::kEnemyDead) << "a body is not killed again";
  EXPECT_EQ(body->gameObject().tag(), "EatEnemy") << "and stays edible";
  EXPECT_EQ(generator->totalEnemies, 2);
  EXPECT_EQ(Controller::GetCurrency(), points);
  EXPECT_FLOAT_EQ(Health(), afterKill);
  EXPECT_GT(afterKill, health);
}

TEST_F(EnemyRemovalTest, ADrownedBodyLeavesTheSceneTwoSecondsLaterAndTheCountOnce) {
  Creature({0, 1, -40});
  // The slab is 0.5 thick, so a centre at -0.25 puts its surface at height 0, level with the
  // placement point.
  Lake({0, -0.25f, 0}, 30.0f);
  Enemy* e = PlaceAwake(kDeer, {0, 0, 0});
  ASSERT_TRUE(e->wasPlaced());
  // The enemy must have registered the water before it dies, since the timed removal is for a body
  // on water.
  ASSERT_TRUE(RunUntil([&] { return e->isOnWater; }, 1.0));
  std::vector<Enemy*> gone;
  e->onRemoveFromScene.Add([&](Enemy* who) { gone.push_back(who); });
  e->ApplyDamage(1000, -1);
  // Checks at 1.9 s and 2.1 s after the kill bracket the two-second delay.
  Seconds(1.9);
  EXPECT_EQ(e->State(), S::kEnemyDead);
  Seconds(0.2);
  EXPECT_EQ(e->State(), S::kEnemyEaten);
  EXPECT_EQ(gone, std::vector<Enemy*>{e});
  EXPECT_EQ(generator->totalEnemies, 0);
  // The renderer may still report the vanished body, and that must not lower the count again.
  e->OnRendererInvisible();
  EXPECT_EQ(generator->totalEnemies, 0);
}

// Combines the kind of enemy with what lies below it. `placed` is the expected outcome: true means
// idle, active and counted, false means eaten, inactive and taken off the count.
struct GroundCase {
  const char* name;
  int kind;
  bool overLake;
  bool lakeIsWater;  // carries a Water component
  bool placed;
};
void PrintTo(const GroundCase& c, std::ostream* os) { *os << c.name; }

class GroundTest : public EnemyRemovalTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundTest, PlacementStandsOnTerrainOrWaterOrRemovesTheEnemyAtOnce) {
  const GroundCase& c = GetParam();
  Creature({0, 1, -40});
  GameObject* lake = Lake({0, -0.25f, 0}, 20.0f);
  if (!c.lakeIsWater) Destroy(lake->GetComponent<Water>());
  // A frame passes so that the destroyed Water component is gone before the enemy looks at what is
  // below it.
  Frames(1);
  // The lake is 20 wide and centred on the origin, so x = 40 is well clear of it and over plain
  // terrain.
  const Vector3 at = c.overLake ? Vector3{0, 0, 0} : Vector3{40, 0, 0};
  Enemy* e = Place(c.kind, at);
  EXPECT_EQ(e->wasPlaced(), c.placed);
  EXPECT_EQ(e->State(), c.placed ? S::kEnemyIdle : S::kEnemyEaten);
  EXPECT_EQ(e->gameObject().activeSelf(), c.placed);
  // Place raised the count to 1 before Init; a refused placement has to bring it back to 0 within
  // that same call, as no frame runs in between.
  EXPECT_EQ(generator->totalEnemies, c.placed ? 1 : 0);
}

// Kinds 2 and 5 are the fixture's kWolf and kCroc, written as numbers because those constants are
// protected and cannot be reached from here.
INSTANTIATE_TEST_SUITE_P(Cases, GroundTest,
                         ::testing::Values(GroundCase{"LandKindOnTerrain", 2, false, true, true},
                                           GroundCase{"LandKindOnWater", 2, true, true, true},
                                           GroundCase{"WaterKindOnWater", 5, true, true, true},
                                           GroundCase{"WaterKindOnTerrain", 5, false, true, false},
                                           GroundCase{"OnWaterWithoutAWaterComponent", 2, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyRemovalTest, NothingBelowRemovesTheEnemy) {
  Creature({0, 1, -40});
  // Far outside the ground, so the drop finds no surface at all. Init treats that like unsuitable
  // ground and removes the enemy before Place returns.
  Enemy* e = Place(kWolf, {500, 0, 500});
  EXPECT_EQ(e->State(), S::kEnemyEaten);
  EXPECT_EQ(generator->totalEnemies, 0);
}

}  // namespace
}  // namespace wk::test
