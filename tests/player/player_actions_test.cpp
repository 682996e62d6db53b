// The actions layer: bites, death with and without a ragdoll, respawn, drinking and fire breath.
#include <gtest/gtest.h>

#include "persistence/controller.h"
#include "platform/physics/capsule_collider.h"
#include "platform/storage/player_prefs.h"
#include "player/ragdoll_switcher.h"
#include "support/player_fixture.h"

namespace wk {
namespace {

using test::PlayerFixture;

// Drives one spawned creature through its actions and compares the player's state with what the
// animator, the main body, the ragdoll bones and the sounds are doing. SetUp puts it on the
// ground, lets it settle and allows movement, so each test starts from a creature ready to act.
// Actions finish through animation events, so the tests step the game until a state is reached or
// a time limit runs out. Death hands the model from the animator to the bone bodies, and respawn
// hands it back.
class ActionsTest : public PlayerFixture {
 protected:
  void SetUp() override {
    Ground();
    // A fatal failure here keeps the test body from running, so the tests can use the player
    // without checking it again.
    ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
    Seconds(0.3);
    AllowMovement();
  }
  // Gives false when the time runs out, so callers wrap it in an assertion.
  bool WaitForIdle(double seconds = 3.0) {
    return RunUntil([&] { return player->State() == Constants::kPlayerIdle; }, seconds);
  }
  // Runs until the animator plays `state` (transitions take a few frames).
  bool WaitForAnimatorState(const std::string& state, double seconds = 1.0) {
    return RunUntil([&] { return AnimatorState() == state; }, seconds);
  }
  // Goes through the ragdoll switcher, so it may only be called while the creature has one.
  std::vector<Rigidbody*> Bones() const {
    return player->ragdollSwitcher->gameObject().GetComponentsInChildren<Rigidbody>(true);
  }
};

TEST_F(ActionsTest, TwoBitesInARowPlayAttackThenAttack2) {
  player->Attack();
  EXPECT_EQ(player->State(), Constants::kPlayerAttacking);
  EXPECT_TRUE(WaitForAnimatorState("Attack"));
  // The creature must be idle again before the next bite, or that bite would fall within the
  // current one.
  ASSERT_TRUE(WaitForIdle()) << "the attack-complete event returned it to idle";
  player->Attack();
  EXPECT_TRUE(WaitForAnimatorState("Attack2"));
  ASSERT_TRUE(WaitForIdle());
  player->Attack();
  EXPECT_TRUE(WaitForAnimatorState("Attack")) << "and back to the first";
}

TEST_F(ActionsTest, BitingStopsTheCreatureWhereItRuns) {
  player->Move({0, 8});
  Seconds(0.5);
  ASSERT_GT(body->velocity().z, 7.0f);
  player->Attack();
  EXPECT_FLOAT_EQ(player->movingVec.y, 0.0f);
  // Running at about 8, the creature drops to about 4 when halved, which is under 4.5; the check
  // above for more than 7 makes sure there was speed to lose.
  EXPECT_LT(body->velocity().z, 4.5f) << "the velocity was halved";
  EXPECT_FALSE(player->movementLoopSource()->isPlaying());
  player->Move({0, 8});
  EXPECT_EQ(player->State(), Constants::kPlayerAttacking) << "no steering while biting";
}

TEST_F(ActionsTest, DyingWithARagdollLetsTheBonesFallOnlyWhenTheDeathAnimationEnds) {
  ASSERT_TRUE(player->ragdollSwitcher);
  for (Rigidbody* bone : Bones()) ASSERT_TRUE(bone->isKinematic());
  player->Die(-1);
  EXPECT_EQ(player->State(), Constants::kPlayerDead);
  EXPECT_TRUE(animator->GetBool("IsDead"));
  EXPECT_EQ(body->constraints(), 126);
  EXPECT_FALSE(player->mainCollider()->enabled());
  EXPECT_FALSE(PlayerPrefs::GetString("deathPosKey").empty()) << "the death position is stored";

  // The two one-second waits fall on either side of the end of the death animation: after the
  // first the bones are still held, after the second they are free.
  Seconds(1.0);
  EXPECT_EQ(AnimatorState(), "Dead");
  EXPECT_FALSE(player->ragdollSwitcher->isRagdollOn()) << "still playing the death";
  for (Rigidbody* bone : Bones()) EXPECT_TRUE(bone->isKinematic());

  Seconds(1.0);
  EXPECT_TRUE(player->ragdollSwitcher->isRagdollOn());
  for (Rigidbody* bone : Bones()) EXPECT_FALSE(bone->isKinematic());
  // The main body and the animator both step aside, since an animator still running would go on
  // posing the bones that physics now moves.
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(animator->enabled());
  // Measured only after the switch, so the drop comes from the falling bones and not from the
  // death animation.
  const float headBefore = player->transform().Find("model/Head")->position().y;
  Seconds(1.0);
  EXPECT_LT(player->transform().Find("model/Head")->position().y, headBefore) << "the bones fall";
}

TEST_F(ActionsTest, DyingWithoutARagdollKeepsTheAnimatedModel) {
  // Dropping the reference before the death makes this a creature without a ragdoll.
  player->ragdollSwitcher.Reset();
  player->Die(-1);
  // Longer than the two seconds after which the ragdoll takes over in the test above, so a switch
  // would have shown by now.
  Seconds(3.0);
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(AnimatorState(), "Dead");
  EXPECT_FALSE(body->isKinematic());
}

TEST_F(ActionsTest, TheDeadIgnoreEveryAction) {
  player->Die(-1);
  Frames(1);
  player->Attack();
  player->Jump();
  player->Move({0, 6});
  actions->BreathFire(nullptr, 10);
  EXPECT_EQ(player->State(), Constants::kPlayerDead);
  EXPECT_TRUE(actions->Attack().empty());
  player->Die(-1);
  EXPECT_EQ(player->State(), Constants::kPlayerDead);
}

TEST_F(ActionsTest, RespawnBringsTheCreatureBackOnItsFeet) {
  // A local position does not depend on where the creature stands, so it can be compared after the
  // respawn.
  const Vector3 headAtRest = player->transform().Find("model/Head")->localPosition();
  player->Die(-1);
  Seconds(3.5);
  ASSERT_TRUE(player->ragdollSwitcher->isRagdollOn());
  // Proves that the bones have really moved; otherwise the later check that they are back would
  // pass without a reset.
  ASSERT_GT(Vector3::Distance(player->transform().Find("model/Head")->localPosition(), headAtRest), 0.05f);
  player->SetupInitialItems();
  actions->Respawn();
  EXPECT_FALSE(animator->GetBool("IsDead"));
  EXPECT_TRUE(animator->enabled());
  EXPECT_FALSE(body->isKinematic());
  EXPECT_EQ(body->constraints(), 112);
  EXPECT_TRUE(player->mainCollider()->enabled());
  EXPECT_FALSE(player->ragdollSwitcher->isRagdollOn());
  EXPECT_EQ(player->transform().Find("model/Head")->localPosition(), headAtRest) << "the bones are back in place";
  Seconds(0.5);
  EXPECT_EQ(player->State(), Constants::kPlayerIdle);
  EXPECT_TRUE(WaitForAnimatorState("Idle"));
  player->Move({0, 6});
  EXPECT_EQ(player->State(), Constants::kPlayerRunning);
}

TEST_F(ActionsTest, DrinkingFromIdlePlaysTheDrinkAndMovingEndsIt) {
  player->StartDrink(true);
  EXPECT_TRUE(player->isDrinking);
  EXPECT_TRUE(player->eatingSource()->isPlaying()) << "the eating loop on request";
  EXPECT_TRUE(WaitForAnimatorState("Eat"));
  player->StartDrink(true);  // a second press changes nothing
  // A speed of 3 makes the creature walk, where 6 makes it run, as in the respawn test.
  player->Move({0, 3});
  EXPECT_FALSE(player->isDrinking);
  EXPECT_FALSE(player->eatingSource()->isPlaying());
  EXPECT_EQ(player->State(), Constants::kPlayerWalking);
}

TEST_F(ActionsTest, FireBreathBurnsAroundTheCreatureWhenItsEventComes) {
  Controller::SetStamina(14);  // three points on the stamina bar
  const int stamina = Controller::GetStaminaPoints();
  ASSERT_EQ(stamina, 3);
  const int enemyLayer = 12;
  // The mask has one bit for each layer, so layer 12 is 1 << 12, or 4096.
  player->onlineEnemyLayer = 1 << enemyLayer;
  const float radius = 3.0f * player->tuning.attackRadius;
  // The creature stands at the origin. Near lies wholly inside the radius, from 1.5 to 0.5 short
  // of it, and the closest face of Far is 2.5 beyond it. Both are on the enemy layer, so distance
  // alone separates them.
  GameObject* near = Slab("Near", "Untagged", {0, 1, radius - 1.0f}, {1, 1, 1});
  near->set_layer(enemyLayer);
  GameObject* far = Slab("Far", "Untagged", {0, 1, radius + 3.0f}, {1, 1, 1});
  far->set_layer(enemyLayer);
  GameObject* particles = engine.CreateGameObject("Flames");
  // Hidden at first, so that finding it active below shows that the breath switched it on.
  particles->SetActive(false);

  std::vector<std::string> hit;
  int damage = 0;
  actions->onApplyFireBallEffect.Add([&](const std::vector<Collider*>& colliders, int d) {
    for (Collider* c : colliders) hit.push_back(c->gameObject().name());
    damage = d;
  });
  actions->BreathFire(particles, 40);
  EXPECT_EQ(player->State(), Constants::kBreathFire);
  EXPECT_TRUE(particles->activeSelf());
  EXPECT_TRUE(player->fireSource()->isPlaying());
  // The second call must leave the first one's damage of 40 in place.
  actions->BreathFire(particles, 99);  // already breathing fire
  EXPECT_EQ(actions->fireBallDamageValue, 40);
  Seconds(0.5);
  EXPECT_EQ(player->State(), Constants::kBreathFire) << "the stick at rest does not end it";
  EXPECT_TRUE(hit.empty());

  ASSERT_TRUE(RunUntil([&] { return !hit.empty(); }, 3.0));
  EXPECT_EQ(hit, std::vector<std::string>{"Near"});
  // The damage grows with the stamina points: 40 x 3 = 120.
  EXPECT_EQ(damage, 40 * stamina);
  EXPECT_FALSE(particles->activeSelf());
  EXPECT_FALSE(player->fireSource()->isPlaying());
  EXPECT_TRUE(WaitForIdle(0.5));
}

}  // namespace
}  // namespace wk
