// The thrown ball of the fireball and ice ball on the real physics: where it explodes, what its
// blast reaches, and that every ball ends, landed or lost.
#include <gtest/gtest.h>

#include "platform/time/time_state.h"
#include "player/magic_ball.h"
#include "spell_fixture.h"

namespace wk {
namespace {

// Throws fireballs and ice balls through the player, steps the game until the ball is released and
// follows it to its explosion and destruction. Targets stand at chosen distances, so the damage
// they take shows how far the blast reached. Times are measured from the release or from the
// explosion, with checks just before and just after each deadline. A ball is destroyed during some
// tests, so those hold a Ref to its object and ask that, not the raw pointer, whether it still
// exists.
class MagicBallTest : public test::SpellFixture {
 protected:
  // Casts the fireball and returns the ball once the throw has released it.
  MagicBall* Throw() {
    // The call only starts the throw; the ball appears later, at the throw event. The result is
    // null if none is released, in which case throwTime stays as it was, so callers check the
    // pointer first.
    player->ThrowFireball();
    MagicBall* ball = RunUntilReleased<MagicBall>();
    if (ball) throwTime = Time::time();
    return ball;
  }
  // The condition reads the ball after each step, so the ball must outlive the wait. It does up to
  // the explosion, since destruction comes 5 s later.
  bool RunUntilExploded(MagicBall* ball, double seconds) {
    return RunUntil([&] { return ball->hasExploded; }, seconds);
  }

  // Game time at which Throw saw the release; the time-out test counts its deadlines from here.
  float throwTime = 0.0f;
};

TEST_F(MagicBallTest, TheBallLeavesTheHandOnTheThrowAndTheCreatureGoesBackToIdle) {
  player->ThrowFireball();
  EXPECT_EQ(player->State(), Constants::kPlayerAttacking);
  EXPECT_EQ(engine.FindObjectOfType<MagicBall>(), nullptr) << "nothing leaves before the throw event";
  MagicBall* ball = RunUntilReleased<MagicBall>();
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(ball->isThrown());
  EXPECT_EQ(ball->transform().parent(), nullptr) << "free of the creature";
  EXPECT_EQ(ball->damageValue, 2 * kBiteDamage);
  Frames(3);
  EXPECT_EQ(player->State(), Constants::kPlayerIdle);
  EXPECT_GT(ball->transform().position().z, 0.5f) << "flying ahead";
}

TEST_F(MagicBallTest, LandingOnTheGroundExplodesThereAndTheBlastHurtsOnlyWhatIsNear) {
  Enemy* nearLanding = Target({0, 0, 22});
  Enemy* farAhead = Target({0, 0, 45});
  Enemy* besideCreature = Target({-8, 0, -6});  // near the caster, far from where the ball lands
  MagicBall* ball = Throw();
  ASSERT_NE(ball, nullptr);
  // Turns false once the object is destroyed, when the ball pointer may no longer be used.
  const Ref<GameObject> ballObject(&ball->gameObject());
  ASSERT_TRUE(RunUntilExploded(ball, 3.0));
  const Vector3 at = ball->transform().position();
  EXPECT_GT(at.z, 10.0f) << "it exploded where it came down, not in the caster's hand";
  EXPECT_LT(at.y, 1.5f);
  EXPECT_EQ(DamageTaken(nearLanding), 0) << "the blast waits 0.75 s";

  const float explodedAt = Time::time();
  // One second is past the 0.75 s delay, so the blast has struck by now.
  RunUntilTime(explodedAt, 1.0f);
  EXPECT_EQ(DamageTaken(nearLanding), kBiteDamage);
  EXPECT_EQ(DamageTaken(farAhead), 0);
  EXPECT_EQ(DamageTaken(besideCreature), 0);

  // The checks at 4.9 and 5.1 s bracket the destruction at 5 s.
  RunUntilTime(explodedAt, 4.9f);
  EXPECT_TRUE(ballObject);
  RunUntilTime(explodedAt, 5.1f);
  EXPECT_FALSE(ballObject) << "destroyed 5 s after exploding";
  EXPECT_EQ(DamageTaken(nearLanding), kBiteDamage) << "one blast";
}

TEST_F(MagicBallTest, AWallInTheWayStopsTheBallAtFirstTouch) {
  // The slab covers z 6.5 to 7.5 and y 0 to 6, tall enough to catch the ball while it is still
  // rising.
  GameObject* wall = Slab("Wall", "Untagged", {0, 3, 7}, {20, 6, 1});
  Enemy* behindWall = Target({0, 0, 23});
  // Set 4 units to the side, out of the ball's path, so only the blast can hurt it.
  Enemy* beforeWall = Target({4, 0, 3});
  MagicBall* ball = Throw();
  ASSERT_NE(ball, nullptr);
  ASSERT_TRUE(RunUntilExploded(ball, 2.0));
  const Vector3 at = ball->transform().position();
  EXPECT_LT(at.z, wall->transform().position().z);
  EXPECT_GT(at.y, 2.0f) << "where it struck the wall on its way up, before coming down to bounce";
  Seconds(1.0);
  EXPECT_EQ(DamageTaken(beforeWall), kBiteDamage);
  EXPECT_EQ(DamageTaken(behindWall), 0) << "more than 15 units from the wall";
}

TEST_F(MagicBallTest, ABallThrownIntoTheVoidExplodesAfterItsTimeOutAndIsDestroyed) {
  Destroy(ground);
  // The ledge ends at z 2: it holds the caster, and a ball thrown forward finds nothing beneath
  // it.
  Slab("Ledge", "Terrain", {0, -1, 0}, {4, 2, 4});
  Frames(2);
  MagicBall* ball = Throw();
  ASSERT_NE(ball, nullptr);
  const Ref<GameObject> ballObject(&ball->gameObject());
  RunUntilTime(throwTime, MagicBall::kExplodeTimeout - 0.1f);
  EXPECT_FALSE(ball->hasExploded) << "still falling, nothing met";
  EXPECT_LT(ball->transform().position().y, -10.0f);
  RunUntilTime(throwTime, MagicBall::kExplodeTimeout + 0.1f);
  EXPECT_TRUE(ball->hasExploded);
  // The destroy delay starts at the explosion, so the two constants add up when counted from the
  // throw.
  RunUntilTime(throwTime, MagicBall::kExplodeTimeout + MagicBall::kDestroyDelay + 0.1f);
  EXPECT_FALSE(ballObject) << "no thrown ball lives on";
}

TEST_F(MagicBallTest, TheIceBallThrowsItsOwnBallAndReportsThroughTheFrostRelay) {
  Enemy* wolf = Target({0, 0, 20});
  // Both start at 0, so a fire value still at 0 shows that no fire damage was reported.
  int frostDamage = 0, fireDamage = 0;
  actions->onApplyFrostBallEffect.Add([&](const std::vector<Collider*>&, int d) { frostDamage = d; });
  actions->onApplyFireBallEffect.Add([&](const std::vector<Collider*>&, int d) { fireDamage = d; });
  player->ThrowIceBall();
  MagicBall* ball = RunUntilReleased<MagicBall>();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->gameObject().name(), "IceBall");
  // Long enough for the flight and the delay before the blast.
  Seconds(3.0);
  EXPECT_EQ(frostDamage, kBiteDamage);
  EXPECT_EQ(fireDamage, 0);
  EXPECT_EQ(DamageTaken(wolf), kBiteDamage);
}

}  // namespace
}  // namespace wk
