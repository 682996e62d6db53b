// Steering the creature: the walk/run thresholds, turning on the spot, double run on the stamina
// bar, the state guard and the hit reaction.
#include <gtest/gtest.h>

#include "support/player_fixture.h"

namespace wk {
namespace {

using test::PlayerFixture;

// Feeds stick values, state changes and damage to a creature standing on flat ground and checks
// the resulting state, speed, sound and health. Values set inside a call are read straight after
// it; effects that need the frame update, such as going idle or dying, are read after Frames or
// Seconds. Several tests write player->state directly to reach a starting state that SetState
// might refuse. SetUp asserts that the spawn worked, and gtest skips the test body if that fails,
// so the tests use player without checking it.
class LocomotionTest : public PlayerFixture {
 protected:
  void SetUp() override {
    Ground();
    ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
    Seconds(0.5);  // settled on the ground
    AllowMovement();
  }
  float Yaw() const { return player->transform().eulerAngles().y; }
};

// The stick's x is the turn value and its y the forward value. The expected state must hold right
// after Move and again one frame later.
struct MoveCase {
  Vector2 stick;
  Constants::PlayerState expected;
};

TEST_F(LocomotionTest, ForwardValueOfFourRunsAndJustBelowWalks) {
  // Forward values from 0 up to 4 walk, and 4 or more runs. Backward movement runs even at -3, and
  // so does turning with no forward value.
  const MoveCase cases[] = {
      {{0.0f, 3.99f}, Constants::kPlayerWalking},
      {{0.0f, 4.0f}, Constants::kPlayerRunning},
      {{0.0f, 12.0f}, Constants::kPlayerRunning},
      {{0.0f, 1.0f}, Constants::kPlayerWalking},
      {{0.0f, -3.0f}, Constants::kPlayerRunning},
      {{1.0f, 0.0f}, Constants::kPlayerRunning},
  };
  for (const MoveCase& c : cases) {
    // Brings the stick to rest for a frame, so a case does not start in the state left by the one
    // before.
    player->Move({0, 0});
    Frames(1);
    player->Move(c.stick);
    EXPECT_EQ(player->State(), c.expected) << c.stick.x << ", " << c.stick.y;
    // The frame update applies its own idle check, so this shows that even the weakest stick, (0,
    // 1), lies outside the dead zone.
    Frames(1);
    EXPECT_EQ(player->State(), c.expected) << "a frame later, " << c.stick.x << ", " << c.stick.y;
  }
}

TEST_F(LocomotionTest, StickAtRestGoesBackToIdle) {
  player->Move({0, 6});
  Frames(1);
  player->Move({0.5f, 0.5f});  // walking by the rule of Move, idle by the stick's dead zone
  EXPECT_EQ(player->State(), Constants::kPlayerWalking);
  Frames(1);
  EXPECT_EQ(player->State(), Constants::kPlayerIdle);
}

TEST_F(LocomotionTest, TurnValueWithoutForwardTurnsOnTheSpot) {
  const Vector3 start = player->transform().position();
  const float yawBefore = Yaw();
  player->Move({20.0f, 0.0f});
  Seconds(1.0);
  EXPECT_EQ(player->State(), Constants::kPlayerRunning);
  // DeltaAngle gives the shortest signed difference, so the check also holds if the yaw wraps at
  // 360.
  EXPECT_NEAR(Mathf::DeltaAngle(yawBefore, Yaw()), 40.0f, 2.0f) << "20 × 2 degrees per second";
  const Vector3 now = player->transform().position();
  EXPECT_LT(Vector3::Distance({start.x, 0, start.z}, {now.x, 0, now.z}), 0.05f) << "it stays where it stood";
}

TEST_F(LocomotionTest, RunningMovesTheRootForwardAtTheForwardValue) {
  player->Move({0, 6});
  Seconds(1.0);
  // The forward value is the speed in units per second: 6 on the stick gives a velocity of 6. The
  // position check asks only for 5 after one second, which leaves room for getting up to speed.
  EXPECT_NEAR(body->velocity().z, 6.0f, 0.2f);
  EXPECT_GT(player->transform().position().z, 5.0f);
  EXPECT_EQ(AnimatorState(), "Run");
}

TEST_F(LocomotionTest, DoubleRunDoublesTheSpeedWhileStaminaLasts) {
  hud->staminaSlider->set_fillAmount(1.0f);
  player->StartDoubleRun();
  player->Move({0, 6});
  // No frame runs between the calls and this check, so the doubling from 6 to 12 is done by the
  // calls themselves.
  EXPECT_FLOAT_EQ(player->movingVec.y, 12.0f);
  EXPECT_LT(hud->staminaSlider->fillAmount(), 1.0f) << "one step of the bar was spent";
}

TEST_F(LocomotionTest, DoubleRunOnAnEmptyStaminaBarLeavesTheSpeedUnchanged) {
  hud->staminaSlider->set_fillAmount(0.0f);
  player->StartDoubleRun();
  player->Move({0, 6});
  EXPECT_FLOAT_EQ(player->movingVec.y, 6.0f);
  player->EndDoubleRun();
  // The bar is filled again so that an empty bar cannot be the reason for the speed of 6; only
  // EndDoubleRun can.
  hud->staminaSlider->set_fillAmount(1.0f);
  player->Move({0, 6});
  EXPECT_FLOAT_EQ(player->movingVec.y, 6.0f) << "double run ended";
}

TEST_F(LocomotionTest, MoveIsIgnoredWhileJumpingAttackingOrDead) {
  for (Constants::PlayerState s : {Constants::kPlayerJumping, Constants::kPlayerAttacking, Constants::kPlayerDead}) {
    player->state = s;
    // Starting from zero shows that Move returns without storing the stick value, rather than only
    // keeping the state.
    player->movingVec = Vector2::zero();
    player->Move({0, 6});
    EXPECT_EQ(player->State(), s);
    EXPECT_FLOAT_EQ(player->movingVec.y, 0.0f);
  }
}

TEST_F(LocomotionTest, HowlingHoldsTheCreatureInPlace) {
  player->Howl(false);
  player->Move({0, 6});
  EXPECT_EQ(player->State(), Constants::kPlayerIdle);
  Seconds(0.5);
  EXPECT_LT(std::abs(body->velocity().z), 0.1f);
}

// ---- The state guard ---------------------------------------------------------------------------

struct GuardCase {
  // The starting state, written straight to the field. After a refusal the creature must still be
  // in it; after an accepted change it must be in the target state.
  Constants::PlayerState from;
  Constants::PlayerState to;
  bool forcing;
  bool accepted;
};

TEST_F(LocomotionTest, SetStateRefusesLockedAndRepeatedStatesUnlessForcedAndNeverLeavesDeath) {
  using C = Constants;
  // Three rules show in the rows. A repeated state needs forcing, and so does leaving an attack, a
  // jump up or a jump down. Death cannot be left even by force. Plain jumping, taking damage and
  // breathing fire are not locked and go back to idle unforced.
  const GuardCase cases[] = {
      {C::kPlayerIdle, C::kPlayerWalking, false, true},
      {C::kPlayerIdle, C::kPlayerIdle, false, false},
      {C::kPlayerIdle, C::kPlayerIdle, true, true},
      {C::kPlayerWalking, C::kPlayerRunning, false, true},
      {C::kPlayerRunning, C::kPlayerIdle, false, true},
      {C::kPlayerJumping, C::kPlayerIdle, false, true},
      {C::kPlayerTakingDamage, C::kPlayerIdle, false, true},
      {C::kBreathFire, C::kPlayerIdle, false, true},
      {C::kPlayerAttacking, C::kPlayerIdle, false, false},
      {C::kPlayerAttacking, C::kPlayerIdle, true, true},
      {C::kPlayerJumpingUp, C::kPlayerRunning, false, false},
      {C::kPlayerJumpingDown, C::kPlayerRunning, false, false},
      {C::kPlayerJumpingDown, C::kPlayerRunning, true, true},
      {C::kPlayerDead, C::kPlayerIdle, false, false},
      {C::kPlayerDead, C::kPlayerIdle, true, false},
      {C::kPlayerIdle, C::kPlayerDead, false, true},
  };
  for (const GuardCase& c : cases) {
    // Going through SetState here would get stuck at the rows that start from death.
    player->state = c.from;
    const bool accepted = player->SetState(c.to, c.forcing);
    EXPECT_EQ(accepted, c.accepted) << C::Name(c.from) << " -> " << C::Name(c.to) << (c.forcing ? " forced" : "");
    EXPECT_EQ(player->State(), c.accepted ? c.to : c.from) << C::Name(c.from) << " -> " << C::Name(c.to);
  }
}

TEST_F(LocomotionTest, AnAcceptedChangeToIdleStopsTheMovementLoopAndAnyChangeStopsHowling) {
  player->Move({0, 6});
  Frames(1);
  ASSERT_TRUE(player->movementLoopSource()->isPlaying());
  player->Howl(false);
  ASSERT_TRUE(player->isHowling);
  // Accepted because howling while running does not put the state at idle, so this is a real
  // change and not a repeat.
  EXPECT_TRUE(player->SetState(Constants::kPlayerIdle, false));
  EXPECT_FALSE(player->movementLoopSource()->isPlaying());
  EXPECT_FALSE(player->isHowling);
  // The state is idle by now, so the next SetState is a repeat and gets refused.
  player->Howl(false);
  EXPECT_FALSE(player->SetState(Constants::kPlayerIdle, false));
  EXPECT_TRUE(player->isHowling) << "a refused change leaves the howl alone";
}

// ---- Hits --------------------------------------------------------------------------------------

TEST_F(LocomotionTest, TakeDamageShowsTheHitOnlyFromIdle) {
  using C = Constants;
  for (C::PlayerState s : {C::kPlayerWalking, C::kPlayerRunning, C::kPlayerJumping, C::kPlayerAttacking, C::kPlayerDead}) {
    player->state = s;
    player->TakeDamage();
    EXPECT_EQ(player->State(), s) << C::Name(s);
  }
  // The loop ended on the dead state, so idle has to be put back by hand.
  player->state = C::kPlayerIdle;
  player->TakeDamage();
  EXPECT_EQ(player->State(), C::kPlayerTakingDamage);
  // Gives the animator time to reach the hit pose; the state itself changed within the call.
  Seconds(0.2);
  EXPECT_EQ(AnimatorState(), "GotHit");
  EXPECT_TRUE(RunUntil([&] { return player->State() == C::kPlayerIdle; }, 3.0)) << "back to idle after the hit";
}

TEST_F(LocomotionTest, ApplyDamageReducesHealthAndShowsTheHitWhenAsked) {
  const float before = Health();
  // The result is true only for the hit that empties the bar. The third argument asks for the hit
  // reaction; without it health drops and the state stays idle.
  EXPECT_FALSE(player->ApplyDamage(30, false, false));
  EXPECT_FLOAT_EQ(Health(), before - 30.0f);
  EXPECT_EQ(player->State(), Constants::kPlayerIdle);
  player->ApplyDamage(30, false, true);
  EXPECT_EQ(player->State(), Constants::kPlayerTakingDamage);
  player->isInvincible = true;
  player->ApplyDamage(30, false, true);
  // Two hits of 30 counted and the third did not, or the health would be down by 90.
  EXPECT_FLOAT_EQ(Health(), before - 60.0f) << "invincible: nothing taken";
}

TEST_F(LocomotionTest, DamageThatEmptiesTheBarReportsItOnceAndEndsTheRun) {
  EXPECT_TRUE(player->ApplyDamage(100000, false, false));
  // The bar is already empty, so a second hit does not report it again and a caller can act on the
  // true result once.
  EXPECT_FALSE(player->ApplyDamage(10, false, false));
  Frames(2);
  EXPECT_EQ(player->State(), Constants::kPlayerDead) << "the empty bar made the creature die";
}

}  // namespace
}  // namespace wk
