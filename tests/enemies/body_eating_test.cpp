// The creature's side of a kill: the bite over its reach, the body offered, eaten with the eat
// bar, carried and dropped; hits taken; the family call.
#include <gtest/gtest.h>

#include <vector>

#include "content/enemies/enemy_templates.h"
#include "enemies/enemy_eat_transform.h"
#include "enemy_fixture.h"
#include "gameflow/game_ui.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/visibility_system.h"
#include "player/ragdoll_switcher.h"
#include "world/food.h"

namespace wk::test {
namespace {

using S = Constants::EnemyState;

// Adds a helper for a finished kill to the enemy fixture. The tests press the HUD's buttons and
// then compare the enemy's state, the creature's tracked body and the buttons on show.
class BodyEatingTest : public EnemyFixture {
 protected:
  // A wolf killed at `at`, then the creature standing in its body.
  Enemy* BodyUnderCreature(Vector3 at) {
    Enemy* e = PlaceAwake(kWolf, at);
    e->tuning.speed = 0;
    Frames(1);
    // Far more than a wolf's health, so one call kills. The wolf was stopped first, so that the
    // body lies where the creature is put next. A creature must have been spawned before this
    // helper is used.
    e->ApplyDamage(1000, -1);
    body->set_position(at + Vector3{0, 0.05f, 0});
    // Gives physics and the creature a few frames to notice the overlap before a test reads which
    // body is on offer.
    Frames(3);
    return e;
  }
  float Hunger() const { return hud->hungerSlider->CurrentValue(); }
};

TEST_F(BodyEatingTest, ABiteHitsEveryLivingEnemyInReachOnce) {
  HxPlayer* p = Creature({0, 1, 0});
  Frames(2);
  std::vector<Enemy*> live = {PlaceAwake(kWolf, {2.5f, 0, 1}), PlaceAwake(kWolf, {-2.5f, 0, 1}),
                              PlaceAwake(kWolf, {0, 0, 3})};
  // With no speed they keep their places, so the distances chosen above still hold when the bite
  // lands.
  for (Enemy* e : live) e->tuning.speed = 0;
  Enemy* far = PlaceAwake(kWolf, {0, 0, 15});
  far->tuning.speed = 0;
  Frames(2);
  // Read from one wolf for all of them, since they come from the same template.
  const int full = live[0]->MaxHealth();
  p->Attack();
  // No frame runs between the bite and this check: the damage is dealt within Attack itself.
  for (Enemy* e : live) EXPECT_EQ(e->health, full - p->DamageValue());
  EXPECT_EQ(far->health, full) << "outside the bite's reach";

  // The same shape twice, and a body: each living enemy once, the body not at all.
  Enemy* dead = PlaceAwake(kWolf, {10, 0, -10});
  dead->ApplyDamage(1000, -1);
  const int deadHealth = dead->health;
  // The first wolf's collider is passed twice, yet it loses 7 and not 14. The body in the list
  // keeps the health it had.
  HxPlayer::DamageEnemies({live[0]->mainCollider(), live[0]->mainCollider(), dead->mainCollider()}, 7);
  EXPECT_EQ(live[0]->health, full - p->DamageValue() - 7);
  EXPECT_EQ(dead->health, deadHealth);
}

TEST_F(BodyEatingTest, ABodyIsOfferedAndEatenByHoldingEatForTwoSeconds) {
  Creature({-20, 1, 0});
  // Takes half a bar away, so that a finished meal has something visible to refill.
  hud->hungerSlider->DecrementSliderValue(0.5f);
  Enemy* e = BodyUnderCreature({0, 0, 0});
  // Taken after the helper's frames, because hunger drains as time passes and an earlier reading
  // would be off.
  const float hungry = Hunger();
  ASSERT_EQ(player->eatingEnemy.get(), e);
  EXPECT_TRUE(hud->IsEatButtonShown());
  EXPECT_TRUE(hud->IsPickUpButtonShown());
  EXPECT_FALSE(hud->IsDropButtonShown());
  EXPECT_NE(e->GetComponent<Food>(), nullptr) << "a body killed with rewards is food";

  hud->EatButtonPressed();
  // Just short of the two seconds a meal takes.
  Seconds(1.9);
  hud->EatButtonReleased();
  EXPECT_FLOAT_EQ(hud->EatBarFill(), 0.0f) << "let go early: the bar starts again";
  EXPECT_EQ(e->State(), S::kEnemyDead);
  // The bar has gone on draining for the 1.9 seconds of holding, so the expected value is a little
  // lower than the one read before.
  EXPECT_NEAR(Hunger(), hungry - 1.9f * GameUI::kHungerDrainPerSecond, 1e-5f) << "nothing eaten yet";

  hud->EatButtonPressed();
  // Just over two seconds, starting from an empty bar again.
  Seconds(2.05);
  EXPECT_EQ(e->State(), S::kEnemyEaten);
  EXPECT_FALSE(e->gameObject().activeSelf());
  EXPECT_NEAR(Hunger(), 1.0f, 1e-3f) << "a meal fills the hunger bar";
  EXPECT_FALSE(player->eatingEnemy);
  EXPECT_FALSE(hud->IsEatButtonShown());
  EXPECT_FALSE(hud->IsPickUpButtonShown());
  EXPECT_FLOAT_EQ(hud->EatBarFill(), 0.0f);
  // The wolf was the sole enemy here, so the population falls to zero once it is eaten.
  EXPECT_EQ(generator->totalEnemies, 0);
}

TEST_F(BodyEatingTest, AFreshKillIsEatenWhileItFallsAsARagdollWhereverTheCreatureStandsInIt) {
  // Standing at the body's middle, or at its head as after biting it from the front.
  for (float along : {0.0f, 0.45f, 0.9f}) {
    // Every round has its own creature and wolf, so nothing carries over from the position tried
    // before.
    Creature({-20, 1, 0});
    hud->hungerSlider->DecrementSliderValue(0.5f);
    Enemy* e = BodyUnderCreature({0, 0, 0});
    body->set_position({0, 0.05f, along});
    Frames(3);
    ASSERT_EQ(player->eatingEnemy.get(), e) << along;
    // Sets up the order under test: eating starts first and the ragdoll comes on while the button
    // is held.
    ASSERT_FALSE(e->ragdollSwitcher->isRagdollOn()) << "the meal begins before the ragdoll takes over";
    hud->EatButtonPressed();
    Seconds(2.05);
    EXPECT_TRUE(e->ragdollSwitcher->isRagdollOn()) << along;
    EXPECT_EQ(e->State(), S::kEnemyEaten) << along << ": the falling body did not push the creature off its meal";
    EXPECT_NEAR(Hunger(), 1.0f, 1e-3f) << along;
    hud->EatButtonReleased();
    // The creature is removed, with two frames for it to go, before the next round spawns another.
    Destroy(&player->gameObject());
    Frames(2);
  }
}

TEST_F(BodyEatingTest, ACarriedBodyGoesWithTheCreatureAndLandsOnTheGroundWhenDropped) {
  Creature({-20, 1, 0});
  Enemy* e = BodyUnderCreature({0, 0, 0});
  ASSERT_EQ(player->eatingEnemy.get(), e);
  hud->PickUpPressed();
  EXPECT_TRUE(player->isPickingUpFood);
  EXPECT_TRUE(e->transform().IsChildOf(player->transform()));
  EXPECT_FALSE(e->boxCollider()->enabled()) << "carried food has no physics";
  EXPECT_FALSE(e->ragdollSwitcher->isRagdollOn());
  EXPECT_FALSE(hud->IsEatButtonShown());
  EXPECT_TRUE(hud->IsDropButtonShown());

  // Moves the creature alone. The body has to follow because it is now a child of the creature's
  // transform.
  body->set_position({30, 0.05f, 0});
  Frames(5);
  // A loose bound: the body was lying at the origin, 30 units away, so had it stayed there this
  // would fail clearly.
  EXPECT_LT(Vector3::Distance(e->transform().position(), player->transform().position()), 4.0f);
  EXPECT_EQ(player->eatingEnemy.get(), e) << "leaving the body's old spot does not end the carry";

  hud->DropDownPressed();
  EXPECT_FALSE(player->isPickingUpFood);
  EXPECT_EQ(e->transform().parent(), nullptr);
  // The height comes from the ground and not from where the body was being held.
  EXPECT_NEAR(e->transform().position().y, 0.1f, 1e-3f) << "0.1 above the ground below the drop point";
  EXPECT_TRUE(e->boxCollider()->enabled());
  EXPECT_TRUE(e->ragdollSwitcher->isRagdollOn());
  EXPECT_FALSE(hud->IsDropButtonShown());
}

TEST_F(BodyEatingTest, EatingACarriedBodyEndsTheCarryAndHidesTheDropButton) {
  Creature({-20, 1, 0});
  Enemy* e = BodyUnderCreature({0, 0, 0});
  hud->PickUpPressed();
  ASSERT_TRUE(player->isPickingUpFood);
  // Ends the meal directly, since the eat button is hidden during a carry and cannot be held.
  player->EatComplete(true, nullptr, nullptr);
  EXPECT_EQ(e->State(), S::kEnemyEaten);
  EXPECT_FALSE(player->isPickingUpFood);
  EXPECT_FALSE(hud->IsDropButtonShown());
  EXPECT_EQ(e->transform().parent(), nullptr) << "no longer hangs from the creature";
  EXPECT_FALSE(player->eatingEnemy);
}

TEST_F(BodyEatingTest, LeavingAnotherBodyKeepsTheTrackedOneOnOffer) {
  Creature({-20, 1, 0});
  // Side by side: the creature will stand between them, in both.
  Enemy* a = PlaceAwake(kWolf, {-0.5f, 0, 0});
  Enemy* b = PlaceAwake(kWolf, {0.5f, 0, 0});
  a->tuning.speed = b->tuning.speed = 0;
  Frames(1);
  a->ApplyDamage(1000, -1);
  b->ApplyDamage(1000, -1);
  body->set_position({0, 0.05f, 0});
  Frames(3);
  // Either body may be the one the creature took up, so the test asks which and works from there.
  Enemy* tracked = player->eatingEnemy.get();
  ASSERT_TRUE(tracked == a || tracked == b);
  Enemy* other = tracked == a ? b : a;
  // Takes away the body that is not tracked. Its leaving must not clear the offer that belongs to
  // the other.
  other->transform().SetPosition({40, 0, 40});
  Frames(3);
  EXPECT_EQ(player->eatingEnemy.get(), tracked);
  EXPECT_TRUE(hud->IsEatButtonShown()) << "the tracked body is still in reach";

  tracked->transform().SetPosition({-40, 0, 40});
  Frames(3);
  EXPECT_FALSE(player->eatingEnemy);
  EXPECT_FALSE(hud->IsEatButtonShown());
  EXPECT_FALSE(hud->IsPickUpButtonShown());
}

TEST_F(BodyEatingTest, BitesEmptyingTheHealthBarEndTheRun) {
  Creature({0, 1, 0});
  // Little enough for a quick end: at the 5 a bite that BiteTest measures, 8 falls to 3 and the
  // second bite empties the bar.
  ui->InitializeHealth(8);
  Frames(2);
  Enemy* wolf = PlaceAwake(kWolf, {0, 0, 1.5f});
  wolf->tuning.speed = 0;
  ASSERT_TRUE(RunUntil([&] { return player->IsDead(); }, 5.0));
  EXPECT_FLOAT_EQ(Health(), 0.0f);
  // The end state is not expected at the moment of death, so the test lets a few seconds pass
  // first.
  Seconds(3.2);
  EXPECT_EQ(gc->state, Constants::kGameStateEnded);
  EXPECT_FALSE(generator->IsInvoking()) << "game over stops the population";
  EXPECT_EQ(wolf->State(), S::kEnemyIdle) << "a dead creature cannot be hurt: the wolf lets go";
}

TEST_F(BodyEatingTest, TheFamilyCallNeedsAVisibleLivingEnemyAndFindsNoFamilyYet) {
  VisibilitySystem::Install(engine);
  GameObject* cam = engine.CreateGameObject("Main Camera");
  cam->set_tag("MainCamera");
  cam->AddComponent<Camera>();
  // The camera is not turned, so it looks along positive z from z = -8. The wolf at z = -20 is
  // behind it and the one at z = 15 in front.
  cam->transform().SetPosition({0, 4, -8});
  Creature({0, 1, 0});
  EXPECT_EQ(player->CallFamilyMembers(), Constants::kHelpNoEnemy) << "no enemy near";
  Enemy* behind = PlaceAwake(kWolf, {0, 0, -20});
  behind->tuning.speed = 0;
  Frames(2);
  EXPECT_EQ(player->CallFamilyMembers(), Constants::kHelpNoEnemy) << "an enemy out of view does not count";
  Enemy* ahead = Place(kWolf, {0, 0, 15});
  ahead->tuning.speed = 0;
  Frames(2);
  ASSERT_TRUE(ahead->IsVisible());
  EXPECT_EQ(player->CallFamilyMembers(), Constants::kHelpNoFamily);
  // The wolf stays where it was, in view. Its death alone changes the answer back.
  ahead->ApplyDamage(1000, -1);
  EXPECT_EQ(player->CallFamilyMembers(), Constants::kHelpNoEnemy) << "a body does not count";
}

TEST_F(BodyEatingTest, AKillHidesTheCallButtonWhenNoProvokedEnemyIsLeftNear) {
  // Here the generator makes both wolves, so that they are in its own list when a kill looks for
  // others still provoked.
  generator->enemiesData = {{content::EnemyTemplatePath(kWolf), 2}};
  generator->Init();
  Creature({0, 1, -10});
  // Shown by hand, so that the test can see it stay after the first kill and go after the second.
  ui->EnableCallButton();
  Enemy* a = generator->enemyList[0].get();
  Enemy* b = generator->enemyList[1].get();
  // Brings both slots into play by hand: placed 6 apart, switched on, set up, marked visible and
  // then provoked.
  for (Enemy* e : {a, b}) {
    e->transform().SetPosition({e == a ? 0.0f : 6.0f, 3, 0});
    e->gameObject().SetActive(true);
    e->Init();
    e->OnRendererVisible();
    e->tuning.speed = 0;
    e->Provoked(player, true);
  }
  a->ApplyDamage(1000, -1);
  EXPECT_TRUE(hud->callButton->gameObject().activeSelf()) << "the other is still after the creature";
  b->ApplyDamage(1000, -1);
  EXPECT_FALSE(hud->callButton->gameObject().activeSelf());
}

}  // namespace
}  // namespace wk::test
