// The action layer: provocation (by the sensing volume and forced), the repeating bite, the
// end of an attack, becoming safe and running away.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "content/enemies/enemy_templates.h"
#include "enemy_fixture.h"
#include "platform/animation/animator.h"

namespace wk::test {
namespace {

using S = Constants::EnemyState;

// Reads the animator next to the enemy's state, because the tests check that the two agree and the
// biting rhythm depends on what is playing.
class EnemyActionsTest : public EnemyFixture {
 protected:
  std::string Anim(Enemy* e) const { return e->animator()->GetCurrentAnimatorStateInfo(0).name; }
  // Runs until the enemy's base layer has settled in `state` (transitions done).
  bool SettlesIn(Enemy* e, const std::string& state) {
    // The name alone is not enough, as a blend may still be running. Gives up after 2 seconds and
    // returns false.
    return RunUntil([&] { return Anim(e) == state && !e->animator()->IsInTransition(0); }, 2.0);
  }
};

TEST_F(EnemyActionsTest, TheSensingVolumeProvokesAnIdleEnemyAndLeavingItMakesItSafe) {
  HxPlayer* p = Creature({0, 1, 0});
  Enemy* e = PlaceAwake(kWolf, {0, 0, 12});
  // Nobody calls Provoked here: the wolf stands 12 away and has to be set off by the creature's
  // volume.
  ASSERT_TRUE(RunUntil([&] { return e->State() == S::kEnemyRunning; }, 1.0));
  EXPECT_EQ(e->target.get(), p);
  EXPECT_FALSE(e->isSafe);
  EXPECT_TRUE(SettlesIn(e, "Run"));

  // The creature is far away in an instant: the volume goes with it.
  body->set_position({0, 1, 300});
  ASSERT_TRUE(RunUntil([&] { return e->State() == S::kEnemyIdle; }, 1.0));
  EXPECT_TRUE(e->isSafe);
  EXPECT_FALSE(e->target);
  EXPECT_TRUE(SettlesIn(e, "Idle"));
}

// One situation for the sensing volume: a change made to the wolf or the creature before the wolf
// is set up, and whether it should end up chasing.
struct SenseCase {
  const char* name;
  std::function<void(Enemy&, HxPlayer&)> tune;
  bool provoked;
};
// Lets the test framework print the case by name instead of as raw bytes.
void PrintTo(const SenseCase& c, std::ostream* os) { *os << c.name; }

class SenseTest : public EnemyActionsTest, public ::testing::WithParamInterface<SenseCase> {};

TEST_P(SenseTest, WhoIsProvokedByProximity) {
  // The creature comes without its camera turn completed, so a case decides that for itself
  // through CameraRotationComplete.
  HxPlayer* p = SpawnPlayer({0, 1, 0});
  Enemy* e = InstantiateInRun(run, content::EnemyTemplatePath(kWolf), {0, 3, 10}, Quaternion::identity())
                 ->GetComponent<Enemy>();
  // Runs before the set-up and before the first frame, so that both already see the changed
  // values.
  GetParam().tune(*e, *p);
  if (!e->isColliderTriggerEnemy) {
    // As the population places it; a hand-placed one sets itself up at its start.
    e->Reset();
    e->Init();
  }
  Frames(2);
  // Done last, after the set-up and two frames, so the half second that follows starts with a
  // visible enemy.
  e->OnRendererVisible();
  Seconds(0.5);
  // Comparing the two truth values lets one line serve the cases that expect a chase and those
  // that expect none.
  EXPECT_EQ(e->State() == S::kEnemyRunning, GetParam().provoked) << Constants::Name(e->State());
}

// The cases that expect no chase complete the camera turn, apart from the one about the camera
// itself. Otherwise that alone would hold the wolf back and hide the condition being tested.
INSTANTIATE_TEST_SUITE_P(Cases, SenseTest,
                         ::testing::Values(SenseCase{"PlacedEnemyOnceTheCameraHasTurned",
                                                     [](Enemy&, HxPlayer& p) { p.CameraRotationComplete(); }, true},
                                           SenseCase{"NotWhileTheCameraStillTurns", [](Enemy&, HxPlayer&) {}, false},
                                           SenseCase{"NeverACandidateMate",
                                                     [](Enemy& e, HxPlayer& p) {
                                                       p.CameraRotationComplete();
                                                       e.tuning.extra = Constants::kExtraMate;
                                                     },
                                                     false},
                                           SenseCase{"NotAHandPlacedOneThatMayNotBeAttacked",
                                                     [](Enemy& e, HxPlayer& p) {
                                                       p.CameraRotationComplete();
                                                       e.isColliderTriggerEnemy = true;
                                                     },
                                                     false},
                                           SenseCase{"AHandPlacedOneThatMayBeAttacked",
                                                     [](Enemy& e, HxPlayer& p) {
                                                       p.CameraRotationComplete();
                                                       e.isColliderTriggerEnemy = true;
                                                       e.canColliderTriggerEnemyBeAttacked = true;
                                                     },
                                                     true},
                                           SenseCase{"NotByADeadCreature",
                                                     [](Enemy&, HxPlayer& p) {
                                                       p.CameraRotationComplete();
                                                       p.state = Constants::kPlayerDead;
                                                     },
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyActionsTest, OfflineEveryProvocationIsForcedButTheDeadStayDead) {
  // Starts 60 away, and the wolf is given no speed, so that the direct calls below drive the
  // states and not nearness.
  HxPlayer* p = Creature({0, 1, -60});
  Enemy* e = PlaceAwake(kWolf, {0, 0, 0});
  e->tuning.speed = 0;
  e->Provoked(p, false);
  ASSERT_EQ(e->State(), S::kEnemyRunning);
  // Leaves the running state, so that the next provocation has something to change.
  e->GetComponent<EnemyActions>()->Attack();
  ASSERT_EQ(e->State(), S::kEnemyAttacking);
  // A nest or a battle provokes without forcing; offline it is passed on forced, so it runs again.
  e->Provoked(p, false);
  EXPECT_EQ(e->State(), S::kEnemyRunning);

  e->ApplyDamage(1000, -1);
  e->Provoked(p, true);
  EXPECT_EQ(e->State(), S::kEnemyDead);
  // Takes the body out as eaten. A further forced provocation must not bring it back from that
  // state either.
  e->Remove(true);
  e->Provoked(p, true);
  EXPECT_EQ(e->State(), S::kEnemyEaten);
}

// Pairs the animation playing at the start of an attack with the time expected between bites.
struct BiteCase {
  const char* name;
  const char* playing;  // the base layer's state when the attack begins
  float period;         // its length
};
void PrintTo(const BiteCase& c, std::ostream* os) { *os << c.name; }

class BiteTest : public EnemyActionsTest, public ::testing::WithParamInterface<BiteCase> {};

TEST_P(BiteTest, TheBiteRepeatsAtTheLengthOfWhatWasPlayingWhenTheAttackBegan) {
  const BiteCase& c = GetParam();
  // Far enough apart that touching plays no part: the attack is started by hand, and the bites
  // come from its timer.
  HxPlayer* p = Creature({0, 1, -60});
  Enemy* e = PlaceAwake(kWolf, {0, 0, 0});
  e->tuning.speed = 0;
  if (std::string(c.playing) == "Run") e->Provoked(p, false);
  // The period is taken from the state playing at the time of the attack, so a blend still under
  // way would spoil the measurement.
  ASSERT_TRUE(SettlesIn(e, c.playing));
  // Pins the length the case relies on. If the animation's length changes, this fails first and
  // explains the wrong times below.
  ASSERT_FLOAT_EQ(e->animator()->GetCurrentAnimatorStateInfo(0).length, c.period);

  const float full = Health();
  e->GetComponent<EnemyActions>()->Attack();
  ASSERT_EQ(e->State(), S::kEnemyAttacking);
  // The checks fall 0.05 seconds either side of a bite. With a period of 0.6 they come at 0.55,
  // 0.65 and 1.25 seconds, around the bites at 0.6 and 1.2. From standing they come at 1.95, 2.05
  // and 4.05, around 2 and 4.
  Seconds(c.period - 0.05);
  EXPECT_FLOAT_EQ(Health(), full) << "no bite before one period";
  Seconds(0.1);
  EXPECT_FLOAT_EQ(Health(), full - 5) << "a bite of 10 hits for half";
  Seconds(c.period);
  EXPECT_FLOAT_EQ(Health(), full - 10);

  // A creature that can no longer be hurt ends the attack at the next bite.
  p->state = Constants::kPlayerDead;
  // One more period takes in the third bite, which finds a dead creature: health stays as it was
  // and the wolf drops its target.
  Seconds(c.period);
  EXPECT_EQ(e->State(), S::kEnemyIdle);
  EXPECT_FALSE(e->target);
  EXPECT_FLOAT_EQ(Health(), full - 10);
}

INSTANTIATE_TEST_SUITE_P(Cases, BiteTest,
                         ::testing::Values(BiteCase{"WhileRunning", "Run", 0.6f},
                                           BiteCase{"FromStanding", "Idle", 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyActionsTest, TouchingTheBiteReachAttacksAndLeavingItEndsTheAttack) {
  HxPlayer* p = Creature({0, 1, 0});
  Frames(2);
  // Just in front of the creature: its bite reach overlaps the wolf's body.
  Enemy* e = PlaceAwake(kWolf, {0, 0, 1.5f});
  // Keeps the wolf from moving, so that contact depends on the creature's position alone.
  e->tuning.speed = 0;
  ASSERT_TRUE(RunUntil([&] { return e->State() == S::kEnemyAttacking; }, 1.0));
  EXPECT_TRUE(e->IsInvoking("DecreasePlayerHealth"));
  EXPECT_EQ(p->rotationTargetEnemy.get(), e) << "the creature turns to its attacker";

  // Backs off by 4: out of the bite's reach, but still close enough to be chased.
  body->set_position(p->transform().position() + Vector3{0, 0, -4});
  // Back to running and not to idle, since the target is kept. Becoming safe takes leaving the
  // larger sensing volume.
  ASSERT_TRUE(RunUntil([&] { return e->State() == S::kEnemyRunning; }, 1.0));
  EXPECT_FALSE(e->IsInvoking("DecreasePlayerHealth"));
  EXPECT_EQ(e->target.get(), p);
}

TEST_F(EnemyActionsTest, RunningAwayCancelsTheBiteAndHeadsAwayFromTheTarget) {
  HxPlayer* p = Creature({0, 1, -10});
  Enemy* e = PlaceAwake(kWolf, {0, 0, 0});
  e->Provoked(p, true);
  e->GetComponent<EnemyActions>()->Attack();
  // Confirms that a bite is pending, without which the check after RunAway would prove nothing.
  ASSERT_TRUE(e->IsInvoking("DecreasePlayerHealth"));
  const float before = Vector3::Distance(e->transform().position(), p->transform().position());
  e->RunAway();
  EXPECT_EQ(e->State(), S::kEnemyRunAway);
  EXPECT_FALSE(e->IsInvoking("DecreasePlayerHealth"));
  // A positive product means the heading is within 90 degrees of pointing straight away from the
  // creature.
  EXPECT_GT(Vector3::Dot(e->targetDir, e->transform().position() - p->transform().position()), 0.0f);
  Seconds(1.5);
  // The wolf keeps its normal speed in this test, so that it can gain the distance: more than 5
  // units in 1.5 seconds.
  EXPECT_GT(Vector3::Distance(e->transform().position(), p->transform().position()), before + 5.0f);

  e->ApplyDamage(1000, -1);
  // Death comes first: fleeing is ignored by a body, just as provocation is.
  e->RunAway();
  EXPECT_EQ(e->State(), S::kEnemyDead);
}

}  // namespace
}  // namespace wk::test
