// How the creature holds itself: the model's height for each medium and action, lying on slopes,
// turning to an engaging enemy; and the small parts that place it (spawn points, model switcher,
// the trigger volumes it reports).
#include <gtest/gtest.h>

#include <cmath>

#include "persistence/controller.h"
#include "platform/math/heightfield.h"
#include "platform/physics/terrain_collider.h"
#include "player/player_model_switcher.h"
#include "player/player_spawn_point.h"
#include "support/player_fixture.h"

namespace wk {
namespace {

using test::PlayerFixture;

// Checks how the creature's model and root are placed in response to its surroundings, then tests
// spawn points and the model switcher by themselves. Each test builds its own ground, water, slope
// or trigger boxes before spawning, because there is no shared SetUp here. Model height is tested
// in two parts: targetModelYPos is the height aimed at, and ModelY is where the model has got to,
// so checks on ModelY allow time for the movement.
class PostureTest : public PlayerFixture {
 protected:
  // A local height, so it does not change when the root moves over the ground.
  float ModelY() const { return player->model->transform().localPosition().y; }
};

TEST_F(PostureTest, AFlyerLiftsItsModelWhileRunningForwardAndLowersItToBite) {
  Ground();
  // With canFlyOnWalk off, the model is expected back at its grounded height once the creature is
  // idle.
  ASSERT_NE(SpawnPlayer({0, 0, 0}, ReskinGameType::Emberpeak, [](HxPlayer& p) { p.tuning.canFlyOnWalk = false; }),
            nullptr);
  Seconds(0.3);
  AllowMovement();
  const float grounded = player->tuning.groundedModelYPos;
  player->Move({0, 6});
  Seconds(1.0);
  EXPECT_NEAR(ModelY(), player->tuning.flyingModelYPos, 0.01f);
  player->Attack();
  Seconds(0.3);
  EXPECT_NEAR(player->targetModelYPos, player->tuning.attackModelYPos, 1e-6f);
  // The target is already the attack height, but the model is still on its way after 0.3 seconds,
  // so only a drop of more than 0.5 is asked for.
  EXPECT_LT(ModelY(), player->tuning.flyingModelYPos - 0.5f);
  ASSERT_TRUE(RunUntil([&] { return player->State() == Constants::kPlayerIdle; }, 3.0));
  Seconds(1.0);
  EXPECT_NEAR(ModelY(), grounded, 0.01f);
}

TEST_F(PostureTest, AGroundCreatureKeepsItsModelWhereItWasPlaced) {
  Ground();
  ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
  Seconds(0.3);
  AllowMovement();
  const float placed = ModelY();
  player->Move({0, 6});
  Seconds(0.5);
  player->Attack();
  Seconds(0.5);
  // An exact comparison, because for this creature neither running nor biting may move the model
  // at all.
  EXPECT_FLOAT_EQ(ModelY(), placed);
}

TEST_F(PostureTest, ASwimmerSinksItsModelToTheSwimmingHeightOnWater) {
  // The box is 2 high and centred at -1, so the water surface is at 0, where the creature is
  // spawned.
  Slab("Lake", "Water", {0, -1, 0}, {40, 2, 40});
  ASSERT_NE(SpawnPlayer({0, 0, 0}, ReskinGameType::Brackenmoor, [](HxPlayer& p) { p.tuning.minYPos = -1.0f; }),
            nullptr);
  Seconds(1.0);
  ASSERT_TRUE(player->isOnWater);
  EXPECT_NEAR(ModelY(), player->tuning.swimmingYPos, 0.01f);
  EXPECT_TRUE(animator->GetBool("IsInWater"));
  AllowMovement();
  player->Move({0, 6});
  // A forward value of 6 would run on land, where running begins at 4.
  EXPECT_EQ(player->State(), Constants::kPlayerWalking) << "swimming is walking";
  player->StartDrink(false);  // drinking raises the head to the grounded height
  player->Move({0, 0});
  Frames(1);
  player->StartDrink(false);
  // Compares the target and not ModelY, which needs time to follow.
  EXPECT_NEAR(player->targetModelYPos, player->tuning.groundedModelYPos, 1e-6f);
}

TEST_F(PostureTest, OnASlopeTheCreatureLeansWithTheGround) {
  auto heights = std::make_shared<Heightfield>(33, 33, 64.0f, 64.0f);
  std::vector<float> h;
  // Samples are pushed row by row, x fastest. They lie 2 units apart, 64 units over 32 gaps, so
  // row 16 is 16 × 2 × 0.3 = 9.6 high and the last row 19.2.
  for (int z = 0; z < 33; ++z) {
    for (int x = 0; x < 33; ++x) h.push_back(static_cast<float>(z) * 2.0f * 0.3f);  // rises 0.3 per unit of z
  }
  heights->SetHeights(std::move(h));
  GameObject* terrain = engine.CreateGameObject("Terrain");
  terrain->set_tag("Terrain");
  // Half the size in x and z, which centres the terrain on the origin. The ground there is 9.6
  // high, so a spawn at 20 starts above it.
  terrain->transform().SetPosition({-32, 0, -32});
  terrain->AddComponent<TerrainCollider>()->set_heightfield(heights);
  ASSERT_NE(SpawnPlayer({0, 20, 0}), nullptr);
  Seconds(3.0);
  // A rise of 0.3 per unit is about 16.7 degrees.
  const float slope = std::atan(0.3f) * Mathf::kRad2Deg;
  EXPECT_NEAR(Vector3::Angle(player->transform().up(), Vector3::up()), slope, 1.5f);

  // On flat ground it stands straight again at once.
  player->transform().SetPosition({0, 40, 0});
  // The top of the slab is at 39, far above the terrain's highest point of 19.2, so the creature
  // drops 1 unit and lands on level ground.
  Slab("Flat", "Untagged", {0, 38, 0}, {10, 2, 10});
  Seconds(1.0);
  EXPECT_NEAR(Vector3::Angle(player->transform().up(), Vector3::up()), 0.0f, 0.01f);
}

TEST_F(PostureTest, AnEngagingEnemyIsFacedWhileNearAndOnlyOneAtATime) {
  Ground();
  ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
  GameObject* wolf = engine.CreateGameObject("Wolf");
  wolf->transform().SetPosition({10, 0, 0});
  auto* wolfMark = wolf->AddComponent<PlayerSpawnPoint>();  // any component stands for the enemy
  GameObject* bear = engine.CreateGameObject("Bear");
  bear->transform().SetPosition({-10, 0, 0});
  auto* bearMark = bear->AddComponent<PlayerSpawnPoint>();

  EXPECT_TRUE(player->MakeLookAt(wolfMark));
  EXPECT_FALSE(player->MakeLookAt(bearMark)) << "one target at a time";
  Seconds(2.0);
  // The wolf lies along positive x, which is a yaw of 90. Facing the bear would give 270, so this
  // also shows that the refused call had no effect.
  EXPECT_NEAR(player->transform().eulerAngles().y, 90.0f, 1.0f);

  player->StopLookAt(bearMark);
  EXPECT_EQ(player->rotationTargetEnemy.get(), wolfMark) << "only its own target is dropped";
  player->StopLookAt(wolfMark);
  EXPECT_TRUE(player->MakeLookAt(bearMark));
  // Moved before any frame runs, so the creature has had no chance to turn towards the bear at
  // -10. At 25 units away it keeps its yaw of 90, while 10 units was near enough for the wolf.
  bear->transform().SetPosition({-25, 0, 0});
  Seconds(1.0);
  EXPECT_NEAR(player->transform().eulerAngles().y, 90.0f, 1.0f) << "too far to care";
}

TEST_F(PostureTest, TriggerVolumesTellTheEnemyPopulationAboutCavesAndAreas) {
  Ground();
  // Makes a 4 unit cube that reports contact without blocking the way. Centred at a height of 2,
  // it reaches down to 0, where the creature runs.
  auto zone = [&](const char* tag, Vector3 at) {
    GameObject* z = Slab(tag, tag, at, {4, 4, 4});
    z->GetComponent<BoxCollider>()->set_isTrigger(true);
  };
  zone("CaveEnter", {0, 2, 5});
  zone("EnemyArea", {0, 2, 12});
  ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
  std::vector<std::string> heard;
  player->onCaveChanged.Add([&](bool in) { heard.push_back(in ? "cave" : "out of cave"); });
  player->onEnemyAreaChanged.Add([&](bool in) { heard.push_back(in ? "area" : "out of area"); });
  Seconds(0.3);
  AllowMovement();
  player->Move({0, 6});
  // At 6 units per second the creature covers about 18, past the end of the second box at z 14.
  Seconds(3.0);
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard[0], "cave");
  // The creature has left the first box, z 3 to 7, before it reaches this one at z 10. No "out of
  // cave" comes in between, so leaving a CaveEnter box is not reported as leaving the cave.
  EXPECT_EQ(heard[1], "area");
  EXPECT_EQ(heard[2], "out of area");
}

TEST_F(PostureTest, ASpawnPointsFireBurnsOnlyOnceItIsUnlocked) {
  auto point = [&](int number) {
    GameObject* go = engine.CreateGameObject("Spawn");
    auto* sp = go->AddComponent<PlayerSpawnPoint>();
    sp->spawnPointNumber = number;
    sp->fireObj = Ref<GameObject>(engine.CreateGameObject("Fire", &go->transform()));
    return sp;
  };
  // Unlocked before the points are created, so the frame below already sees the stored progress.
  Controller::UnlockSpawnPoint(2);
  PlayerSpawnPoint* locked = point(1);
  PlayerSpawnPoint* unlocked = point(2);
  Frames(1);
  EXPECT_FALSE(locked->fireObj->activeSelf());
  EXPECT_TRUE(unlocked->fireObj->activeSelf());
}

TEST_F(PostureTest, TheModelSwitcherKeepsTheAdultModelAndHandsItsPartsToTheCreature) {
  GameObject* root = nullptr;
  GameObject* child = nullptr;
  GameObject* adult = nullptr;
  // The switcher is added before its models exist, yet the handover is checked as soon as Build
  // returns. Its parts therefore have to be filled in inside this callback.
  engine.Build([&] {
    root = engine.CreateGameObject("Cub");
    auto* p = root->AddComponent<HxPlayer>();
    auto* switcher = root->AddComponent<PlayerModelSwitcher>();
    child = engine.CreateGameObject("ChildModel", &root->transform());
    adult = engine.CreateGameObject("AdultModel", &root->transform());
    switcher->childModel.animator = Ref<Animator>(child->AddComponent<Animator>());
    switcher->adultModel.animator = Ref<Animator>(adult->AddComponent<Animator>());
    switcher->adultModel.faceTransform = Ref<GameObject>(engine.CreateGameObject("Face", &adult->transform()));
    switcher->adultModel.tatooMatIndex = 3;
    p->isCub = true;
  });
  auto* p = root->GetComponent<HxPlayer>();
  EXPECT_EQ(p->model.get(), adult);
  EXPECT_EQ(p->faceTransform->name(), "Face");
  EXPECT_EQ(p->tatooMatIndex, 3);
  // The child model's removal is checked after a frame, unlike the handover of the adult's parts
  // above.
  Frames(1);
  EXPECT_EQ(root->transform().Find("ChildModel"), nullptr) << "the child model is gone";
  EXPECT_NE(root->transform().Find("AdultModel"), nullptr);
}

}  // namespace
}  // namespace wk
