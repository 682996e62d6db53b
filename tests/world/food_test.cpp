// Food items and special mushrooms from the creature's side and their own.
#include "world/food.h"

#include <gtest/gtest.h>

#include "persistence/controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "world/mushroom.h"
#include "world_fixture.h"

namespace wk::test {
namespace {

// The item's trigger box lets the creature stand inside it, so moving the body with StandAt is
// enough to start or end an offer.
class FoodTest : public WorldFixture {
 protected:
  // A loose food item: a small box with a body, tagged for offering.
  GameObject* FoodItem(Vector3 at) {
    GameObject* go = engine.CreateGameObject("Meat");
    go->set_tag("Mushroom");
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->set_size({0.6f, 0.6f, 0.6f});
    box->set_isTrigger(true);
    // The body starts kinematic so that gravity leaves the item where a test puts it, until Drop
    // clears the flag.
    go->AddComponent<Rigidbody>()->set_isKinematic(true);
    go->AddComponent<Food>();
    return go;
  }
};

TEST_F(FoodTest, ADroppedItemLandsOnTheGroundBelowItEvenFromTheAir) {
  GameObject* item = FoodItem({5, 6, 5});
  Food* food = item->GetComponent<Food>();
  // No frame runs between Drop and the height check, so Drop itself has to place the item; falling
  // under gravity would not have moved it from 6 yet.
  food->Pick();
  EXPECT_FALSE(item->GetComponent<BoxCollider>()->enabled());
  EXPECT_TRUE(item->GetComponent<Rigidbody>()->isKinematic());
  food->Drop();
  EXPECT_TRUE(item->GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(item->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_NEAR(item->transform().position().y, 0.0f, 1e-3f) << "on the ground, not on itself";
}

TEST_F(FoodTest, FoodIsOfferedEatenCarriedAndDropped) {
  SpawnPlayer({-10, 1, 0});
  GameObject* item = FoodItem({0, 0.3f, 0});
  StandAt({0, 0.05f, 0});
  ASSERT_EQ(player->eatingObject.get(), item);
  EXPECT_TRUE(hud->IsEatButtonShown());
  EXPECT_TRUE(hud->IsPickUpButtonShown());

  StandAt({10, 0.05f, 0});
  EXPECT_FALSE(player->eatingObject) << "walking away ends the offer";
  EXPECT_FALSE(hud->IsEatButtonShown());

  StandAt({0, 0.05f, 0});
  ASSERT_EQ(player->eatingObject.get(), item);
  hud->PickUpPressed();
  EXPECT_TRUE(player->isPickingUpFood);
  EXPECT_TRUE(item->transform().IsChildOf(player->transform()));
  // At x = 10 the same kind of walk cleared eatingObject, because the item stayed at the origin.
  // Here it hangs under the player, so leaving the origin must not end the tracking.
  StandAt({8, 0.05f, 0});
  EXPECT_EQ(player->eatingObject.get(), item) << "carried food stays tracked away from where it lay";
  hud->DropDownPressed();
  EXPECT_FALSE(player->isPickingUpFood);
  EXPECT_EQ(item->transform().parent(), nullptr);
  EXPECT_NEAR(item->transform().position().y, 0.0f, 1e-3f);

  // Where the item lands in x and z is read back rather than assumed, so the creature is sure to
  // stand on it for the second offer.
  const Vector3 lying = item->transform().position();
  StandAt({lying.x, 0.05f, lying.z});
  // Lowering the slider first gives the meal something to refill; otherwise the later check for
  // 1.0 could say little.
  hud->hungerSlider->DecrementSliderValue(0.4f);
  ASSERT_EQ(player->eatingObject.get(), item);
  // Finishes the meal by a direct call, without the button or any waiting; the mushroom test below
  // goes through the button.
  player->EatComplete(true, nullptr, nullptr);
  EXPECT_FALSE(item->activeSelf());
  EXPECT_FLOAT_EQ(Hunger(), 1.0f);
  EXPECT_FALSE(player->eatingObject);
}

TEST_F(FoodTest, AMushroomIsOfferedWhileTheCreatureStandsInItAndEatingItPays) {
  SpawnPlayer({-10, 1, 0});
  // The box is 1 high and centred at 0.5, so it rests on the ground at 0. Its tag is "Untagged",
  // so the offer has to come from the Mushroom component.
  GameObject* go = TriggerBox("Mushroom", "Untagged", {0, 0.5f, 0}, {1, 1, 1});
  go->AddComponent<Mushroom>();
  JoinRun(*go);
  StandAt({0, 0.05f, 0});
  EXPECT_TRUE(hud->IsEatButtonShown());
  EXPECT_FALSE(hud->IsPickUpButtonShown()) << "a mushroom is eaten, not carried";
  StandAt({10, 0.05f, 0});
  EXPECT_FALSE(hud->IsEatButtonShown()) << "the offer ends as soon as the creature leaves";
  EXPECT_FALSE(player->eatingMushroom);

  StandAt({0, 0.05f, 0});
  hud->hungerSlider->DecrementSliderValue(0.4f);
  // The total is compared as a difference, so points held before the meal do not matter, while
  // collectedCurrency is expected to be exactly 1000.
  const int points = Controller::GetCurrency();
  hud->EatButtonPressed();
  Seconds(2.05);
  EXPECT_EQ(Controller::GetCurrency(), points + 1000);
  EXPECT_EQ(gc->collectedCurrency, 1000);
  EXPECT_NEAR(Hunger(), 1.0f, 1e-3f);
  // The lookup by name waits one more frame after the payout, which leaves room for the object's
  // removal to finish.
  Frames(1);
  EXPECT_EQ(engine.Find("Mushroom"), nullptr) << "eaten and gone";
}

}  // namespace
}  // namespace wk::test
