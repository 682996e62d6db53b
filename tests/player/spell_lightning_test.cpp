// The lightning spell: its blast around the creature and the visual that flies ahead.
#include <gtest/gtest.h>

#include "platform/time/time_state.h"
#include "player/propeller.h"
#include "spell_fixture.h"

namespace wk {
namespace {

using LightningTest = test::SpellFixture;

TEST_F(LightningTest, EveryEnemyWithinThreeBiteRadiiOfTheCreatureIsStruck) {
  // Three targets stand 9 to 13 units away in different directions and one stands at 20, so the
  // test covers both the round shape of the blast and its limit.
  Enemy* ahead = Target({0, 0, 10});
  Enemy* beside = Target({-13, 0, 0});
  Enemy* behind = Target({0, 0, -9});
  Enemy* beyond = Target({0, 0, 20});
  player->ApplyThunderbolt();
  ASSERT_NE(RunUntilReleased<Propeller>(), nullptr);
  // Each strike is worth 44 × 1 × 0.25 = 11 and lands twice, 22 in all.
  for (Enemy* e : {ahead, beside, behind}) EXPECT_EQ(DamageTaken(e), 22);
  EXPECT_EQ(DamageTaken(beyond), 0);
  Seconds(2.5);
  EXPECT_EQ(DamageTaken(ahead), 22) << "one strike";
}

TEST_F(LightningTest, TheVisualStartsAtTheFaceFliesAlongTheFacingAndVanishes) {
  player->ApplyThunderbolt();
  Propeller* visual = RunUntilReleased<Propeller>();
  ASSERT_NE(visual, nullptr);
  const float releasedAt = Time::time();
  // The Ref turns false once the object is destroyed; the raw pointer must not be used after that.
  const Ref<GameObject> visualObject(&visual->gameObject());
  const Vector3 start = visual->transform().position();
  EXPECT_NEAR((start - player->faceTransform->transform().position()).magnitude(), 0.0f, 0.01f);
  RunUntilTime(releasedAt, 1.0f);
  const Vector3 travel = visual->transform().position() - start;
  // Uses the time that has really passed, since RunUntilTime may stop slightly after the full
  // second.
  EXPECT_NEAR(travel.z, Propeller::kSpeed * (Time::time() - releasedAt), 0.5f);
  EXPECT_NEAR(travel.x, 0.0f, 0.01f);
  RunUntilTime(releasedAt, Propeller::kLifetime + 0.05f);
  EXPECT_FALSE(visualObject);
}

TEST_F(LightningTest, ADeadCreatureCastsNothingButKeepsTheDamageGiven) {
  Enemy* wolf = Target({0, 0, 6});
  player->Die(-1);
  // Gives the death a frame to take effect before the cast.
  Frames(1);
  player->ApplyThunderbolt();
  // The damage, 44 × 1 × 0.25 = 11, is stored even though the cast comes to nothing.
  EXPECT_EQ(actions->lighteningDamageValue, 11);
  // Long enough for a live creature's cast to have been released, so finding no visual means it
  // was refused.
  Seconds(1.5);
  EXPECT_EQ(engine.FindObjectOfType<Propeller>(), nullptr);
  EXPECT_EQ(DamageTaken(wolf), 0);
}

}  // namespace
}  // namespace wk
