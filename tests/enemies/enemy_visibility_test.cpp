// Enemies out of the main camera's view are frozen (kinematic, collider and bar off, wander
// stopped) and wake when seen.
#include <gtest/gtest.h>

#include "enemies/physical_idle_movement.h"
#include "enemy_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/floating_bar.h"
#include "platform/render/visibility_system.h"

namespace wk::test {
namespace {

// Both enemies start on the z axis, 30 in front of the camera and 30 behind it, so a half turn of
// the camera swaps which one is seen.
class EnemyVisibilityTest : public EnemyFixture {
 protected:
  // The camera sits 5 above the origin and is not turned, so it looks along +z until a test
  // rotates it.
  EnemyVisibilityTest() {
    VisibilitySystem::Install(engine);
    camera = engine.CreateGameObject("Main Camera");
    camera->set_tag("MainCamera");
    camera->AddComponent<Camera>();
    camera->transform().SetPosition({0, 5, 0});
  }
  static bool Awake(Enemy* e) {
    return !e->body()->isKinematic() && e->boxCollider()->enabled() && e->energyBar->shown &&
           e->GetComponent<PhysicalIdleMovement>()->canMove;
  }
  // Leaves out the wander flag, which Awake does include; the tests ask for it separately through
  // Wanders.
  static bool Frozen(Enemy* e) {
    return e->body()->isKinematic() && !e->boxCollider()->enabled() && !e->energyBar->shown;
  }
  static bool Wanders(Enemy* e) { return e->GetComponent<PhysicalIdleMovement>()->canMove; }
  GameObject* camera = nullptr;
};

TEST_F(EnemyVisibilityTest, AnEnemyWakesWhenSeenAndFreezesWhenLostFromView) {
  Enemy* ahead = Place(kWolf, {0, 0, 30});
  Enemy* behind = Place(kDeer, {0, 0, -30});
  // No frame has run yet, so this is the state that placing alone gives, before any visibility
  // pass.
  EXPECT_TRUE(Frozen(ahead)) << "placed frozen until seen";
  Frames(2);
  EXPECT_TRUE(Awake(ahead));
  EXPECT_TRUE(Frozen(behind));
  EXPECT_TRUE(ahead->IsVisible());

  camera->transform().SetEulerAngles({0, 180, 0});
  Frames(2);
  EXPECT_TRUE(Frozen(ahead));
  EXPECT_FALSE(Wanders(ahead)) << "its wander stops too";
  EXPECT_TRUE(Awake(behind));
  EXPECT_EQ(ahead->State(), Constants::kEnemyIdle);
  EXPECT_EQ(generator->totalEnemies, 2) << "a living enemy out of view stays counted";
}

TEST_F(EnemyVisibilityTest, ABodyLostFromViewLeavesTheCount) {
  // Placed ahead and given two frames, so the wolf is awake and counted when the damage lands.
  Enemy* e = Place(kWolf, {0, 0, 30});
  Frames(2);
  e->ApplyDamage(1000, -1);
  // Turning away after the kill is what separates this case from the one above, where a living
  // enemy out of view still counts.
  camera->transform().SetEulerAngles({0, 180, 0});
  Frames(2);
  EXPECT_EQ(generator->totalEnemies, 0);
  EXPECT_EQ(e->State(), Constants::kEnemyDead) << "the body itself stays until it is eaten";
}

}  // namespace
}  // namespace wk::test
