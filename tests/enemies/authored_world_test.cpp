// The population in the authored gameplay scene: the six kinds stand on the seeded terrain or a
// lake, and the count matches the enemies in play.
#include <gtest/gtest.h>

#include "content/content.h"
#include "content/world/world_builder.h"
#include "enemies/enemy.h"
#include "enemies/enemy_generator.h"
#include "gameflow/game_controller.h"
#include "menus/menu_ui.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/render/visibility_system.h"
#include "platform/scene/engine.h"
#include "player/hx_player.h"
#include "support/progression_fixture.h"

namespace wk::test {
namespace {

// Loads the real gameplay scene. The physics and visibility systems are added and the content
// registered before LoadScene, which finds the scene by its registered name.
class AuthoredWorldTest : public ProgressionTest {
 protected:
  AuthoredWorldTest() {
    engine.AddSystem<PhysicsWorld>();
    VisibilitySystem::Install(engine);
    content::RegisterContent(engine, content::ContentOptions{ReskinGameType::Amberfall, 3});
    engine.scenes().LoadScene(content::kGamePlayScene);
    Run(0.1);
  }
  void Run(double seconds) {
    // Turns seconds into whole frames at 60 a second. Adding 0.5 rounds to the nearest, so a
    // product just below a whole number does not lose a frame: 0.1 gives 6 and 8.0 gives 480.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine.Frame(1.0 / 60.0);
  }
  Engine engine;
};

TEST_F(AuthoredWorldTest, PlacedEnemiesStandOnTheWorldAndAreCounted) {
  GameController* gc = engine.FindObjectOfType<GameController>();
  ASSERT_NE(gc, nullptr);
  ASSERT_NE(gc->run->enemies.get(), nullptr);
  MenuUI* menu = engine.FindObjectOfType<MenuUI>();
  ASSERT_NE(menu, nullptr);
  menu->PlayOfflineGame();
  gc->CallEnemyGenerator();
  EnemyGenerator* gen = gc->run->enemies.get();
  // The list has a slot for the full maximum, filled or not, which is why the loop below skips the
  // free ones.
  ASSERT_EQ(static_cast<int>(gen->enemyList.size()), gen->maxEnemies);
  Run(8.0);
  int placed = 0, living = 0, counted = 0;
  for (const Ref<Enemy>& ref : gen->enemyList) {
    Enemy* e = ref.get();
    ASSERT_NE(e, nullptr);
    if (e->IsFree()) continue;
    ++placed;
    // Adds 0 or 1. It comes before the check for the dead, because a body that still holds its
    // slot may also still count.
    counted += e->isCountedInPopulation;
    if (e->IsDead()) continue;
    ++living;
    EXPECT_TRUE(e->wasPlaced());
    const Vector3 at = e->transform().position();
    RaycastHit ground;
    // The ray starts 50 above the enemy and sees two layers, so colliders on other layers cannot
    // be taken for ground.
    ASSERT_TRUE(Physics::Raycast(at + Vector3::up() * 50.0f, Vector3::down(), ground, Physics::kInfinity,
                                 LayerMask::GetMask("Terrain", "Water")));
    EXPECT_NEAR(at.y, ground.point.y, 0.5f) << "standing on the terrain or a lake";
  }
  EXPECT_EQ(gen->enemyPool->transform().parent(), nullptr) << "the pool container sits at the top of the scene";
  EXPECT_GE(placed, 3);
  EXPECT_LE(placed, 5);
  EXPECT_GT(living, 0);
  EXPECT_EQ(gen->totalEnemies, counted) << "empty slots aside, the count is the enemies still in play";
}

}  // namespace
}  // namespace wk::test
