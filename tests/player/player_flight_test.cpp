// High flight: who may take off, the climb, roofs that stop it, and the glide down afterwards.
#include <gtest/gtest.h>

#include "support/player_fixture.h"

namespace wk {
namespace {

using test::PlayerFixture;

// Takes a high-flying creature through take-off, climb, roof contact, bite and glide, checking
// height, flags and body constraints at each stage. SpawnFlyer places it on the ground made in
// SetUp, lets it settle and calls AllowMovement before a test steers. The tests that use StartFly
// first push the stick to 6, because take-off is refused unless the creature is running or biting.
// They then let simulated time pass and compare heights read through Y.
class FlightTest : public PlayerFixture {
 protected:
  void SetUp() override { Ground(); }
  void SpawnFlyer(Vector3 at) {
    ASSERT_NE(SpawnPlayer(at, ReskinGameType::Cinderhollow), nullptr);
    ASSERT_TRUE(player->tuning.canHighFly);
    Seconds(0.3);
    AllowMovement();
  }
  float Y() const { return player->transform().position().y; }
  float Z() const { return player->transform().position().z; }
};

TEST_F(FlightTest, HighFlightStartsOnlyWhileRunningOrBiting) {
  SpawnFlyer({0, 0, 0});
  struct Case {
    Constants::PlayerState state;
    bool starts;
  } cases[] = {
      {Constants::kPlayerIdle, false},
      {Constants::kPlayerWalking, false},
      {Constants::kPlayerJumping, false},
      {Constants::kPlayerRunning, true},
      {Constants::kPlayerAttacking, true},
  };
  for (const Case& c : cases) {
    // The state is written straight to the field, past SetState, which can refuse a change. Both
    // flags are cleared as well, since an accepted take-off leaves isHighFlying true for the next
    // case.
    player->state = c.state;
    player->isHighFlying = false;
    player->isInAir = false;
    EXPECT_EQ(actions->StartHighFly(false), c.starts) << Constants::Name(c.state);
    EXPECT_EQ(player->isHighFlying, c.starts) << Constants::Name(c.state);
  }
  // Walking was refused in the loop above, so success here comes from the argument alone.
  player->state = Constants::kPlayerWalking;
  player->isHighFlying = false;
  EXPECT_TRUE(actions->StartHighFly(true)) << "a networked call takes off in any state but death";
}

TEST_F(FlightTest, TheFlyButtonClimbsTheAddedHeightWithTheVerticalAxisFrozen) {
  SpawnFlyer({0, 0, 0});
  player->Move({0, 6});
  Frames(1);
  gc->StartFly();
  EXPECT_TRUE(player->isHighFlying);
  EXPECT_TRUE(player->isInAir);
  // 116 is the 112 expected again after EndFly plus 4, the bit that freezes the vertical axis.
  EXPECT_EQ(body->constraints(), 116);
  EXPECT_NEAR(player->highFlyingYPos, 45.0f, 0.05f);
  Seconds(6.0);
  EXPECT_GT(Y(), 44.0f);
  EXPECT_LE(Y(), 45.01f);
  Seconds(1.0);
  EXPECT_TRUE(animator->GetBool("IsInAir"));
  EXPECT_EQ(AnimatorState(), "Fly");
}

TEST_F(FlightTest, ARoofStopsTheClimbAndLeavingItResumesThePlannedHeight) {
  GameObject* roof = Slab("Roof", "Roof", {0, 10.5f, 20}, {40, 1, 30});  // underside at 10, z from 5 to 35
  SpawnFlyer({0, 0, 10});
  // The creature can rise by the height of the roof's underside less that of its collider: one 2
  // tall would stop at 8.
  const float headroom = 10.0f - player->mainCollider()->bounds().size().y;
  player->Move({0, 6});
  Frames(1);
  gc->StartFly();
  ASSERT_TRUE(RunUntil([&] { return player->isStoppedByRoof; }, 3.0));
  const float stoppedAt = player->highFlyingRoofPosY;
  EXPECT_NEAR(stoppedAt, headroom, 0.3f);
  // The loop ends 2 units before the roof's far edge at z 35, so the creature is still underneath
  // for each height check.
  while (Z() < 33.0f) {
    Frames(1);
    ASSERT_NEAR(Y(), stoppedAt, 0.01f) << "held under the roof at z " << Z();
  }
  ASSERT_TRUE(RunUntil([&] { return !player->isStoppedByRoof; }, 2.0));
  // -1 means that no roof limits the climb.
  EXPECT_FLOAT_EQ(player->highFlyingRoofPosY, -1.0f);
  Seconds(4.0);
  EXPECT_GT(Y(), 35.0f) << "climbing on to the planned height";
  EXPECT_NEAR(player->highFlyingYPos, 45.0f, 0.05f) << "the plan did not change";
  (void)roof;
}

TEST_F(FlightTest, EndingHighFlightGlidesDownSlowerThanAFallAndLandingEndsTheFlight) {
  SpawnFlyer({0, 0, 0});
  player->Move({0, 6});
  Frames(1);
  gc->StartFly();
  Seconds(3.0);
  const float top = Y();
  ASSERT_GT(top, 30.0f);
  gc->EndFly();
  EXPECT_FALSE(player->isHighFlying);
  EXPECT_TRUE(player->isInAir);
  EXPECT_EQ(body->constraints(), 112);
  Seconds(1.0);
  const float dropped = top - Y();
  EXPECT_GT(dropped, 0.5f);
  // Free fall covers 0.5 × 9.81, about 4.9, in one second; the glide must stay under 60 percent of
  // that, about 2.9.
  EXPECT_LT(dropped, 0.5f * 9.81f * 0.6f) << "the lift of 300 slows the fall";
  ASSERT_TRUE(RunUntil([&] { return !player->isInAir; }, 20.0)) << "it touched the ground";
  EXPECT_FALSE(animator->GetBool("IsInAir"));
  EXPECT_LT(Y(), 0.1f);
}

TEST_F(FlightTest, ABiteInHighFlightHoldsTheClimbAndTheStickResumesIt) {
  SpawnFlyer({0, 0, 0});
  player->Move({0, 6});
  Frames(1);
  gc->StartFly();
  Seconds(1.0);
  player->Attack();
  EXPECT_EQ(player->State(), Constants::kPlayerAttacking);
  // Read after Attack, so the comparison covers only time spent biting.
  const float during = Y();
  Seconds(0.3);
  EXPECT_NEAR(Y(), during, 0.01f) << "no climbing while biting";
  ASSERT_TRUE(RunUntil([&] { return player->State() != Constants::kPlayerAttacking; }, 3.0));
  EXPECT_TRUE(player->isHighFlying) << "still up there, hovering with the stick at rest";
  player->Move({0, 6});  // the finger moves the stick again
  const float after = Y();
  Seconds(1.0);
  EXPECT_GT(Y(), after + 1.0f);
}

}  // namespace
}  // namespace wk
