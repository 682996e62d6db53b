// The population: its pool, its timed placement passes around the creature, what stops and
// re-arms them, and the lists it answers with.
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "content/enemies/enemy_templates.h"
#include "enemy_fixture.h"
#include "platform/math/random.h"
#include "player/ragdoll_switcher.h"
#include "world/food.h"

namespace wk::test {
namespace {

using S = Constants::EnemyState;

// Supplies a pool of ten and ground wide enough for distant slots, but leaves Init to each test,
// so a test can still change enemiesData or seed the random draws first.
class EnemyGeneratorTest : public EnemyFixture {
 protected:
  EnemyGeneratorTest() {
    // Beyond the fixture's ground, so the far slots find ground too.
    Slab("WideGround", "Terrain", {0, -2.0f, 0}, {800, 1, 800});
    // The order matters, because Init builds enemyList in the order of these entries: indices 0 to
    // 5 are wolves and 6 to 9 are deer.
    generator->enemiesData = {{content::EnemyTemplatePath(kWolf), 6}, {content::EnemyTemplatePath(kDeer), 4}};
  }
  // Counts whatever is not free, so a dead body still in the list counts as placed. Empty
  // references are skipped.
  int Placed() const {
    int n = 0;
    for (const Ref<Enemy>& e : generator->enemyList) n += e && !e->IsFree();
    return n;
  }
  // Places one enemy in the slot straight behind and returns it.
  Enemy* PlaceBehind() {
    // PlaceEnemy does not hand back the enemy it chose, so the free ones are noted beforehand and
    // the one that has stopped being free afterwards is the answer. Null means that the placement
    // failed or that no noted enemy changed.
    std::vector<Enemy*> free;
    for (const Ref<Enemy>& r : generator->enemyList) {
      if (r && r->IsFree()) free.push_back(r.get());
    }
    if (!generator->PlaceEnemy(Vector3::back(), false, Vector2::zero(), nullptr)) return nullptr;
    for (Enemy* candidate : free) {
      if (!candidate->IsFree()) return candidate;
    }
    return nullptr;
  }
};

TEST_F(EnemyGeneratorTest, InitBuildsThePoolInOrderFreeAndHidden) {
  // Added before Init, so the pool becomes 6 + 4 + 2 = 12, with the two water enemies at indices
  // 10 and 11.
  generator->enemiesData.push_back({content::EnemyTemplatePath(kCroc), 2});
  generator->Init();
  ASSERT_EQ(generator->enemyList.size(), 12u);
  EXPECT_EQ(generator->maxEnemies, 12);
  EXPECT_EQ(generator->totalEnemies, 0);
  EXPECT_TRUE(generator->canPlaceEnemies);
  for (size_t i = 0; i < 12; ++i) {
    Enemy* e = generator->enemyList[i].get();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->IsFree());
    EXPECT_FALSE(e->gameObject().activeSelf());
    EXPECT_EQ(e->transform().parent(), &generator->enemyPool->transform());
    EXPECT_EQ(e->tuning.type, i < 10 ? Constants::kEnemyLand : Constants::kEnemyWater) << "in the order of the list";
  }
}

class FirstPassTest : public EnemyGeneratorTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(FirstPassTest, TheFirstPassComesAtSevenAndAHalfSecondsWithThreeToFiveThenEveryFifteen) {
  Creature({0, 1, 0});
  Random::InitState(GetParam());
  generator->Init();
  Seconds(7.4);
  EXPECT_EQ(Placed(), 0);
  Seconds(0.2);
  const int first = Placed();
  EXPECT_GE(first, 3);
  EXPECT_LE(first, 5);
  EXPECT_EQ(generator->totalEnemies, first);
  Seconds(14.8);
  EXPECT_EQ(Placed(), first);
  Seconds(0.2);
  EXPECT_GT(Placed(), first);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstPassTest, ::testing::Values(1u, 2u, 3u, 4u, 5u));

TEST_F(EnemyGeneratorTest, WithFiveOrFewerFreePlacesAPassPlacesOne) {
  Creature({0, 1, 0});
  generator->Init();
  // Set after Init, which leaves the count at 0. With a maximum of 10 this leaves exactly five
  // free places, the upper edge of the rule. The five are not real enemies, so Placed() gives 1
  // while the count reaches 6.
  generator->totalEnemies = 5;
  generator->PlaceRegularEnemies();
  EXPECT_EQ(Placed(), 1);
  EXPECT_EQ(generator->totalEnemies, 6);
}

// A yaw of 0 faces +z, so behind is back(); a yaw of 90 faces +x, so behind is left(). The second
// case shows that the slot turns with the creature and is not fixed to a world direction.
struct FacingCase {
  const char* name;
  float yaw;       // of the creature
  Vector3 behind;  // the world direction the first slot must lie in
};
void PrintTo(const FacingCase& c, std::ostream* os) { *os << c.name; }

class FirstSlotTest : public EnemyGeneratorTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(FirstSlotTest, TheFirstSlotIsBehindTheCreatureAtTheDrawnDistance) {
  HxPlayer* p = Creature({0, 1, 0});
  p->transform().SetEulerAngles({0, GetParam().yaw, 0});
  generator->Init();
  // Ten seeds use up the pool of ten exactly, since nothing in the loop frees an enemy. More seeds
  // would need a larger enemiesData, or PlaceBehind would return null.
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    Random::InitState(seed);
    Enemy* e = PlaceBehind();
    ASSERT_NE(e, nullptr);
    Vector3 d = e->transform().position() - p->transform().position();
    // Height is dropped because the creature and the enemy rest at different heights, and the
    // distance rule concerns the ground plane.
    d.y = 0.0f;
    const float along = Vector3::Dot(d, GetParam().behind);
    // The distance is 2.5 × (placementDifference + a draw from 5 to 19). With the fixture's 20
    // that gives 62.5 to 97.5.
    EXPECT_GE(along, 2.5f * (20.0f + 5.0f) - 0.01f);
    EXPECT_LE(along, 2.5f * (20.0f + 19.0f) + 0.01f);
    // Taking away the part that lies along the expected direction leaves the sideways offset,
    // which has to vanish.
    EXPECT_NEAR((d - GetParam().behind * along).magnitude(), 0.0f, 0.01f) << "straight behind";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstSlotTest,
                         ::testing::Values(FacingCase{"FacingNorth", 0.0f, Vector3::back()},
                                           FacingCase{"FacingEast", 90.0f, Vector3::left()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyGeneratorTest, LeavingAnEnemyAreaStopsPlacementUntilTheCreatureIsBack) {
  HxPlayer* p = Creature({0, 1, 0});
  generator->Init();
  p->onEnemyAreaChanged.Raise(false);
  // Runs past 7.5 s, when the first pass would have come had the creature stayed in the area.
  Seconds(7.6);
  EXPECT_EQ(Placed(), 0);
  p->onEnemyAreaChanged.Raise(true);
  // Waits long enough for a pass without pinning the exact delay after the return.
  Seconds(15.0);
  EXPECT_GE(Placed(), 3);
}

TEST_F(EnemyGeneratorTest, TouchingWaterReArmsTheTimer) {
  HxPlayer* p = Creature({0, 1, 0});
  generator->Init();
  Seconds(5.0);
  p->onEnemyPlacementOnWater.Raise(true);
  EXPECT_TRUE(generator->isInWater);
  Seconds(7.4);
  EXPECT_EQ(Placed(), 0) << "the pass due at 7.5 s was replaced by one 7.5 s after the water";
  Seconds(0.2);
  EXPECT_GE(Placed(), 3);
  p->onEnemyPlacementOnWater.Raise(false);
  EXPECT_FALSE(generator->isInWater);
}

TEST_F(EnemyGeneratorTest, GameOverStopsThePopulation) {
  Creature({0, 1, 0});
  generator->Init();
  gc->ShowGameOverItems();
  // Past the 7.5 s of the first pass. The IsInvoking check adds that no call is left scheduled for
  // later either.
  Seconds(8.0);
  EXPECT_EQ(Placed(), 0);
  EXPECT_FALSE(generator->IsInvoking());
}

// Enemies 0 and 2 stay idle, 1 runs, 3 is turning, 4 attacks and 5 is killed after being provoked.
// The expected answer therefore leaves out both the idle ones and the dead one, and keeps the
// order of enemyList.
TEST_F(EnemyGeneratorTest, ProvokedEnemiesAreTheRunningTurningAndAttackingOnesInListOrder) {
  HxPlayer* p = Creature({0, 1, -60});
  generator->Init();
  std::vector<Enemy*> all;
  for (const Ref<Enemy>& e : generator->enemyList) all.push_back(e.get());
  for (size_t i = 0; i < 6; ++i) {
    all[i]->transform().SetPosition({static_cast<float>(i) * 6.0f, 3.0f, 0.0f});
    all[i]->gameObject().SetActive(true);
    all[i]->Init();
    // With no speed they hold their places, 6 apart, while their states are set up.
    all[i]->tuning.speed = 0;
  }
  all[1]->Provoked(p, true);
  all[3]->Provoked(p, true);
  all[3]->SetState(S::kEnemyChangingDirection);
  all[4]->Provoked(p, true);
  all[4]->GetComponent<EnemyActions>()->Attack();
  all[5]->Provoked(p, true);
  all[5]->ApplyDamage(1000, -1);
  EXPECT_EQ(generator->GetProvokedEnemies(), (std::vector<Enemy*>{all[1], all[3], all[4]}));
}

TEST_F(EnemyGeneratorTest, ASpecialEnemyLeavesTheListAndLosesItsEnemyPartWhenRemoved) {
  Creature({0, 1, -60});
  generator->Init();
  Enemy* special = generator->enemyList[2].get();
  // The object is kept separately because it outlives its Enemy component. After the removal and
  // the frame that follows, `special` must not be dereferenced; the checks go through `object`.
  GameObject* object = &special->gameObject();
  special->tuning.extra = Constants::kExtraSpecialLion;
  special->transform().SetPosition({0, 3, 0});
  object->SetActive(true);
  special->Init();
  special->ApplyDamage(1000, -1);
  special->Remove(true);
  Frames(1);
  // One of the ten has left the list itself, not merely become free, so it cannot be drawn again.
  EXPECT_EQ(generator->enemyList.size(), 9u);
  for (const Ref<Enemy>& e : generator->enemyList) EXPECT_TRUE(e) << "no entry outlives its enemy";
  EXPECT_EQ(object->GetComponent<Enemy>(), nullptr);
  EXPECT_TRUE(generator->GetProvokedEnemies().empty());
}

TEST_F(EnemyGeneratorTest, AHandPlacedEnemyJoinsTheListOnceAndIsNeverDrawn) {
  Creature({0, 1, -60});
  generator->enemiesData = {{content::EnemyTemplatePath(kWolf), 1}};
  generator->Init();
  Enemy* hand = InstantiateInRun(run, content::EnemyTemplatePath(kWolf), {10, 3, 0}, Quaternion::identity())
                    ->GetComponent<Enemy>();
  // Set before the frames run, since it is during them that the enemy adds itself to the list and
  // drops into play.
  hand->isColliderTriggerEnemy = true;
  Frames(2);
  ASSERT_EQ(generator->enemyList.size(), 2u);
  EXPECT_EQ(generator->enemyList[1].get(), hand);
  EXPECT_EQ(hand->State(), S::kEnemyIdle);
  // Adding an enemy that is already listed changes nothing; a duplicate entry would make the size
  // 3.
  generator->AddEnemy(hand);
  EXPECT_EQ(generator->enemyList.size(), 2u);
  Enemy* pooled = generator->enemyList[0].get();
  EXPECT_EQ(generator->DrawEnemy(), pooled);
  // Puts the pool's one wolf into play by hand, so that the next draw has nothing free to choose
  // from.
  pooled->transform().SetPosition({-10, 3, 0});
  pooled->gameObject().SetActive(true);
  pooled->Init();
  EXPECT_EQ(generator->DrawEnemy(), nullptr) << "the pool is spent; the hand-placed one is not the pool's";
}

// ---- The pool's return ----------------------------------------------------------------------------

// A pool of one wolf, placed by a pass; each case takes it out of play in its own way.
class PoolReturnTest : public EnemyGeneratorTest {
 protected:
  enum class Leave { kEaten, kOutOfSight, kStrayed };
  // Replaces the ten-enemy list before Init runs, so the list holds a single wolf and Wolf() can
  // take the front entry. One wolf also means that a later pass can place an enemy only by using
  // that same wolf again.
  PoolReturnTest() {
    generator->enemiesData = {{content::EnemyTemplatePath(kWolf), 1}};
    creature = Creature({0, 1, 0});
    generator->Init();
  }
  Enemy& Wolf() { return *generator->enemyList.front(); }
  // A pass places the pool's wolf; it comes into view and stands still.
  void PlaceWolf() {
    generator->PlaceRegularEnemies();
    // A failed ASSERT returns from this helper alone; the calling test carries on.
    ASSERT_FALSE(Wolf().IsFree());
    Wolf().OnRendererVisible();
    Wolf().tuning.speed = 0;
    Frames(1);
  }
  void Kill() {
    Wolf().ApplyDamage(10000, -1);
    Seconds(2.0);  // the ragdoll has taken over
  }
  void LeavePlay(Leave how) {
    switch (how) {
      case Leave::kEaten:
        Kill();
        Wolf().Remove(true);
        break;
      case Leave::kOutOfSight:
        Kill();
        Wolf().OnRendererInvisible();
        break;
      case Leave::kStrayed:
        // Moves the living wolf 400 from the creature, past the 300 at which strays are removed.
        // It is not killed first, unlike in the other two cases.
        Wolf().transform().SetPosition({0, 0.5f, 400});
        Seconds(2.5);  // the removal check
        break;
    }
  }
  HxPlayer* creature = nullptr;
};

TEST_F(PoolReturnTest, AnEnemyThatLeftPlayIsPlacedAgainByALaterPassAsGoodAsNew) {
  const std::pair<Leave, const char*> cases[] = {
      {Leave::kEaten, "eaten"}, {Leave::kOutOfSight, "a body that dropped out of sight"}, {Leave::kStrayed, "strayed"}};
  PlaceWolf();
  // Recorded after the first placement, so both values are already scaled: 144 health and a bite
  // of 10. If the bite were scaled again from its last value it would grow to 10 + 5 = 15 at the
  // next placement.
  const int health = Wolf().health, bite = Wolf().DamageValue();
  // Each round starts with a living wolf in play. The kill, removal and placement at the end of
  // the body restore that for the next case, and also show that a reused wolf can go round again.
  for (const auto& [how, name] : cases) {
    LeavePlay(how);
    ASSERT_EQ(generator->totalEnemies, 0) << name << ": it left the count";
    Frames(1);
    PlaceWolf();
    Enemy& w = Wolf();
    EXPECT_EQ(w.State(), S::kEnemyIdle) << name << ": placed again";
    EXPECT_TRUE(w.gameObject().activeSelf()) << name;
    EXPECT_EQ(generator->totalEnemies, 1) << name;
    EXPECT_EQ(w.health, health) << name;
    EXPECT_EQ(w.DamageValue(), bite) << name << ": the bite is scaled from the template each time";
    EXPECT_FALSE(w.ragdollSwitcher->isRagdollOn()) << name;
    ASSERT_NE(w.body(), nullptr) << name << ": its body is back";
    EXPECT_FALSE(w.mainCollider()->isTrigger()) << name;
    EXPECT_EQ(w.gameObject().tag(), "Untagged") << name;
    EXPECT_EQ(w.transform().parent(), &generator->enemyPool->transform()) << name;
    // Gives the wolf time to fall or sink if its body or collider came back wrong; the two height
    // limits catch either.
    Seconds(1.0);
    EXPECT_LT(w.transform().position().y, 1.0f) << name << ": it stands on the ground, not in the air";
    EXPECT_GT(w.transform().position().y, -0.5f) << name << ": nor under it";
    // Dies and is eaten like any other.
    w.ApplyDamage(10000, -1);
    EXPECT_NE(w.GetComponent<Food>(), nullptr) << name;
    Seconds(2.0);
    w.Remove(true);
    Frames(1);
    PlaceWolf();
  }
}

TEST_F(PoolReturnTest, ABodyTheCreatureEatsOrCarriesStaysOutOfThePool) {
  PlaceWolf();
  // The wolf has to die where the creature stands, because that is how the body becomes its meal.
  Wolf().transform().SetPosition(creature->transform().position());
  Kill();
  ASSERT_EQ(creature->eatingEnemy.get(), &Wolf()) << "offered to the creature standing in it";
  Wolf().OnRendererInvisible();
  // With a pool of one, a pass that reclaimed the body would place this very wolf alive again, and
  // IsDead would turn false.
  generator->PlaceRegularEnemies();
  EXPECT_TRUE(Wolf().IsDead()) << "still the creature's meal";
  hud->PickUpPressed();
  ASSERT_TRUE(creature->isPickingUpFood);
  generator->PlaceRegularEnemies();
  EXPECT_TRUE(Wolf().IsDead()) << "still carried";
  EXPECT_TRUE(Wolf().transform().IsChildOf(creature->transform()));
}

TEST_F(PoolReturnTest, AnHourOfPassesKeepsTheWorldPopulated) {
  // 240 passes of fifteen seconds make an hour. Every enemy placed is killed and eaten or left
  // out of sight before the next pass.
  generator->enemiesData = {{content::EnemyTemplatePath(kWolf), 3}, {content::EnemyTemplatePath(kDeer), 2}};
  // The constructor has already run Init for one wolf; a second call builds the pool of five from
  // the new list.
  generator->Init();
  int kills = 0;
  for (int pass = 0; pass < 240; ++pass) {
    generator->PlaceRegularEnemies();
    int living = 0;
    for (const Ref<Enemy>& r : generator->enemyList) {
      // Bodies from earlier passes may still be listed. Skipping them makes `living` mean alive
      // now and counts each kill once.
      if (!r || r->IsFree() || r->IsDead()) continue;
      ++living;
      r->ApplyDamage(10000, -1);
      ++kills;
      // Even passes eat the bodies and odd ones leave them out of sight, so both ways back to the
      // pool are needed to keep five enemies going for 240 passes.
      if (pass % 2 == 0) {
        r->Remove(true);
      } else {
        r->OnRendererInvisible();
      }
    }
    ASSERT_GT(living, 0) << "pass " << pass << ": the world is empty after " << kills << " kills";
    Frames(1);
  }
  // Follows from at least one living enemy in each of the 240 passes.
  EXPECT_GE(kills, 240);
}

}  // namespace
}  // namespace wk::test
