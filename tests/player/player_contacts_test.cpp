// What the creature touches: landing from a jump, water (drink button, swimming floor), lava and
// special effects.
#include <gtest/gtest.h>

#include "gameflow/game_ui.h"
#include "persistence/controller.h"
#include "platform/ui/button.h"
#include "support/player_fixture.h"
#include "world/lava_burn.h"
#include "world/water.h"

namespace wk {
namespace {

using test::PlayerFixture;

// Each test builds its own ground out of tagged slabs, spawns the creature on it and checks how
// touching each kind of surface changes its state, health and HUD. There is no shared SetUp,
// because the ground must exist before the spawn and differs from test to test. Most tests let the
// creature settle, then walk it or move it by hand onto another surface and step the game until
// the contact shows. Two tests share a behaviour that pushes the creature down, once on water and
// once on land, so that the second serves as a control for the first.
class ContactsTest : public PlayerFixture {
 protected:
  bool DrinkButtonShown() const { return hud->drinkButton->gameObject().activeSelf(); }
  // The time the jump-complete event of the variant's jump would come.
  float JumpEventSeconds() const {
    const auto& layer = animator->runtimeAnimatorController()->layer(0);
    // The variant needs a state named "Jump" with at least one event; the index and front() below
    // rely on both.
    const wk::AnimatorState& jump = layer.states[static_cast<size_t>(layer.FindState("Jump"))];
    // The event's time is a fraction of the clip, so a jump of 2 s with its event at 0.5 would end
    // after 1 s.
    return jump.length * jump.events.front().normalizedTime;
  }
};

TEST_F(ContactsTest, LandingOnHeightfieldTerrainEndsTheJumpBeforeItsAnimationDoes) {
  GameObject* terrain = FlatHeightfield(3.0f);
  ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
  EXPECT_NEAR(player->transform().position().y, 3.0f, 0.01f) << "the spawn ray put it on the terrain";
  Seconds(0.5);
  ASSERT_TRUE(player->IsGrounded());

  player->Jump();
  EXPECT_EQ(player->State(), Constants::kPlayerJumping);
  double airborne = 0.0;
  float highest = player->transform().position().y;
  // The 3 s limit ends the loop if the creature never lands, and the idle check below then reports
  // it.
  while (player->State() == Constants::kPlayerJumping && airborne < 3.0) {
    Frames(1);
    // Each frame counts as a sixtieth of a second, so the total can be compared with the event
    // time in seconds.
    airborne += 1.0 / 60.0;
    highest = std::max(highest, player->transform().position().y);
  }
  EXPECT_EQ(player->State(), Constants::kPlayerIdle);
  EXPECT_GT(highest, 3.5f) << "the impulse of 200 lifted it";
  EXPECT_LT(airborne, JumpEventSeconds()) << "the landing, not the animation, ended the jump";
  EXPECT_NEAR(player->transform().position().y, 3.0f, 0.05f);
  (void)terrain;
}

TEST_F(ContactsTest, AJumpInTheAirIsDropped) {
  Ground();
  ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
  Seconds(0.5);
  player->transform().SetPosition({0, 10, 0});
  // One frame lets the creature notice that it has left the ground before it is asked to jump.
  Frames(1);
  player->Jump();
  EXPECT_EQ(player->State(), Constants::kPlayerIdle);
}

TEST_F(ContactsTest, JumpingWhileBitingKeepsTheBiteButStillLeaps) {
  Ground();
  ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
  Seconds(0.5);
  player->Attack();
  player->Jump();
  EXPECT_EQ(player->State(), Constants::kPlayerAttacking);
  Seconds(0.2);
  // The state stays with the bite, so the height is what shows that the jump's impulse was
  // applied.
  EXPECT_GT(player->transform().position().y, 0.3f);
}

TEST_F(ContactsTest, WalkingIntoWaterShowsTheDrinkButtonAndLeavingHidesIt) {
  Slab("Bank", "Terrain", {0, -1, 0}, {10, 2, 10});
  // The bank ends and the pond begins at z 5, with both tops at y 0, so the creature walks across
  // without a step. At a speed of 3 it gets there in under two seconds, well within the wait of 4.
  GameObject* pond = Slab("Pond", "Water", {0, -1, 10}, {10, 2, 10});
  Water* water = pond->AddComponent<Water>();
  ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
  Seconds(0.5);
  AllowMovement();
  EXPECT_FALSE(DrinkButtonShown());

  player->Move({0, 3});
  ASSERT_TRUE(RunUntil([&] { return player->isOnWater; }, 4.0));
  EXPECT_TRUE(DrinkButtonShown());
  EXPECT_EQ(player->water.get(), water);

  player->Move({0, 0});
  // The drink has to start from idle, and the creature does not stop at once.
  Seconds(1.0);  // slid to a stop
  ASSERT_EQ(player->State(), Constants::kPlayerIdle);
  hud->DrinkButtonPressed();
  EXPECT_TRUE(player->isDrinking);
  EXPECT_TRUE(water->IsBeingDrunk());
  Seconds(0.3);
  EXPECT_EQ(AnimatorState(), "Eat");

  // Turning round and walking out releases the drink and hides the button.
  player->transform().SetEulerAngles({0, 180, 0});
  // The move is relative to the way the creature faces, so after the half turn the same {0, 3}
  // leads back to the bank.
  player->Move({0, 3});
  EXPECT_FALSE(player->isDrinking) << "moving ends the drink";
  EXPECT_FALSE(water->IsBeingDrunk());
  // Going on to z 4.5 takes the creature half a unit past the edge, clear of the border between
  // the slabs.
  ASSERT_TRUE(RunUntil([&] { return !player->isOnWater && player->transform().position().z < 4.5f; }, 6.0));
  EXPECT_FALSE(player->isOnWater);
  EXPECT_FALSE(DrinkButtonShown());
  EXPECT_EQ(player->water.get(), nullptr);
}

TEST_F(ContactsTest, WaterAndLandTellTheEnemyPopulationWhereToPlace) {
  Slab("Bank", "Terrain", {0, -1, 0}, {10, 2, 10});
  Slab("Pond", "Water", {0, -1, 10}, {10, 2, 10});
  ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
  std::vector<bool> onWater;
  // Added after the spawn, so the list holds only later reports. The first of them must come from
  // the water, although the creature stands on the bank for a while before that.
  player->onEnemyPlacementOnWater.Add([&](bool w) { onWater.push_back(w); });
  Seconds(0.3);
  AllowMovement();
  player->Move({0, 3});
  ASSERT_TRUE(RunUntil([&] { return player->isOnWater; }, 4.0));
  player->Move({0, 0});
  Seconds(1.0);
  ASSERT_FALSE(onWater.empty());
  EXPECT_TRUE(onWater.front());
  // Set straight back onto the bank, so the last report has to be the one for land.
  player->transform().SetPosition({0, 0, -2});
  Seconds(0.3);
  EXPECT_FALSE(onWater.back());
}

// Pushes the creature under every physics step, deeper than the solver brings it back up.
class Undertow : public Behaviour {
 public:
  Ref<HxPlayer> creature;

 protected:
  void FixedUpdate() override {
    // Does nothing while no creature is set or once it is gone.
    if (!creature) return;
    Vector3 p = creature->transform().position();
    // The position is changed directly, not through the velocity, so the push comes back at every
    // physics step whatever the solver did in between.
    p.y -= 0.3f;
    creature->transform().SetPosition(p);
  }
};

TEST_F(ContactsTest, OnWaterTheRootNeverSinksBelowMinYPos) {
  // The top of the lake is at y 0, so the lowest height allowed is just 0.05 below the surface.
  Slab("Lake", "Water", {0, -5, 0}, {40, 10, 40});
  ASSERT_NE(SpawnPlayer({0, 0, 0}, ReskinGameType::Brackenmoor, [](HxPlayer& p) { p.tuning.minYPos = -0.05f; }),
            nullptr);
  Seconds(0.3);
  ASSERT_TRUE(player->isOnWater);
  engine.CreateGameObject("Current")->AddComponent<Undertow>()->creature = Ref<HxPlayer>(player);
  // Starts above any height in the test, so the first frame replaces it.
  float lowest = 1e9f;
  // Two seconds at 60 frames each; the lowest point is kept, since a dip in a single frame would
  // already break the rule.
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    lowest = std::min(lowest, player->transform().position().y);
  }
  // The small margin allows for float rounding.
  EXPECT_GE(lowest, -0.05f - 1e-4f);
  EXPECT_TRUE(player->isOnWater);
}

TEST_F(ContactsTest, WithoutWaterUnderItTheSameCurrentPullsTheRootLower) {
  // Same size, place and tuning as the lake, with only the tag changed. If the root did not sink
  // here, the test above would prove nothing about the floor.
  Slab("Mud", "Terrain", {0, -5, 0}, {40, 10, 40});
  ASSERT_NE(SpawnPlayer({0, 0, 0}, ReskinGameType::Brackenmoor, [](HxPlayer& p) { p.tuning.minYPos = -0.05f; }),
            nullptr);
  Seconds(0.3);
  engine.CreateGameObject("Current")->AddComponent<Undertow>()->creature = Ref<HxPlayer>(player);
  float lowest = 1e9f;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    lowest = std::min(lowest, player->transform().position().y);
  }
  EXPECT_LT(lowest, -0.05f) << "the floor only holds on water";
}

TEST_F(ContactsTest, StandingOnLavaCostsTwoBurnsInFiveSeconds) {
  Controller::SetAttack(100);  // a bite of 100: a burn of 25
  GameObject* lava = Slab("Lava", "Lava", {0, -1, 0}, {20, 2, 20});
  GameObject* hiss = engine.CreateGameObject("Hiss", &lava->transform());
  LavaBurn* burn = hiss->AddComponent<LavaBurn>();
  // The samples are all silent, which is enough because only whether the source plays is checked.
  burn->burnClip = AudioClip::Create("Lava", 1000, 1, std::vector<float>(1000));
  ASSERT_NE(SpawnPlayer({0, 3, 0}), nullptr);
  const float start = Health();  // before it lands: a burn on landing would show
  ASSERT_TRUE(RunUntil([&] { return burn->source()->isPlaying(); }, 2.0)) << "it fell onto the lava";
  EXPECT_FLOAT_EQ(Health(), start) << "the first burn comes after two seconds on the lava";
  EXPECT_TRUE(actions->smokeEffect->activeSelf());

  // The waits of 1.9 and 0.2 s bracket the two-second mark, so the first burn can be neither early
  // nor late.
  Seconds(1.9);
  EXPECT_FLOAT_EQ(Health(), start);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(Health(), start - 25.0f);
  EXPECT_EQ(player->State(), Constants::kPlayerIdle) << "a burn shows no hit";
  // Brings the total to 5 s since the landing. Exactly one more burn of 25 may fall in this
  // stretch, making 50 in all.
  Seconds(2.9);  // five seconds on the lava
  EXPECT_FLOAT_EQ(Health(), start - 50.0f);

  // The slab ends at x 10, so at x 30 the creature is well clear of the lava.
  player->transform().SetPosition({30, 3, 0});
  Seconds(1.0);
  EXPECT_FALSE(burn->source()->isPlaying());
  EXPECT_FALSE(actions->smokeEffect->activeSelf());
  // Twice the two seconds a burn takes to come, so a timer still running would show in the health.
  Seconds(4.0);
  EXPECT_FLOAT_EQ(Health(), start - 50.0f) << "off the lava, no more burns";
}

TEST_F(ContactsTest, ASpecialEffectCostsTenUnlessInvincible) {
  Ground();
  GameObject* flame = Slab("Flame", "SpecialEffect", {0, 0.5f, 3}, {2, 1, 1});
  ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
  Seconds(0.3);
  AllowMovement();
  const float start = Health();
  player->Move({0, 3});
  ASSERT_TRUE(RunUntil([&] { return Health() < start; }, 3.0));
  EXPECT_FLOAT_EQ(Health(), start - 10.0f);

  player->transform().SetPosition({0, 0, -5});
  player->isInvincible = true;
  // The flame is moved 2 units ahead of the creature's new place, with its near side at z -3.5.
  flame->transform().SetPosition({0, 0.5f, -3});
  Seconds(0.5);
  player->Move({0, 3});
  // At a speed of 3 this is time for about 4.5 units, enough to reach the flame, so the unchanged
  // health is due to the invincibility and not to a missed contact.
  Seconds(1.5);
  EXPECT_FLOAT_EQ(Health(), start - 10.0f);
}

}  // namespace
}  // namespace wk
