// The creature in the authored world: the menu's offline play places it on the terrain, the intro
// flight and the camera's opening move run, then the joystick drives it across the land.
#include <gtest/gtest.h>

#include "camera_audio/hx_camera.h"
#include "content/content.h"
#include "gameflow/game_controller.h"
#include "menus/menu_ui.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/ui/joystick.h"
#include "player/hx_player.h"
#include "support/progression_fixture.h"

namespace wk {
namespace {

// Loads the first authored scene, starts an offline run through the menu, and checks where the
// creature stands, when the camera comes to rest and how the joystick moves it. SetUp registers
// the content before loading the scene that belongs to it. The test gives the joystick no input
// until the camera reports completion, and it measures heights against GroundBelow.
class PlayerInWorldTest : public test::ProgressionTest {
 protected:
  void SetUp() override {
    engine.AddSystem<PhysicsWorld>();
    content::RegisterContent(engine, content::ContentOptions{ReskinGameType::Cinderhollow, 7});
    engine.scenes().LoadScene(content::kFirstScene);
    Seconds(1.0);
  }
  // Advances the engine in fixed steps of 1/60 second. Adding 0.5 before the cast rounds to the
  // nearest frame count: 0.1 seconds gives 6.5, cut to 6 frames.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) engine.Frame(1.0 / 60.0);
  }
  // The ray starts 50 above the point, so terrain slightly higher than the creature is still hit.
  // A miss returns -1e9, which makes the height comparisons fail.
  float GroundBelow(Vector3 p) const {
    RaycastHit hit;
    return Physics::Raycast(p + Vector3::up() * 50.0f, Vector3::down(), hit, Physics::kInfinity, LayerMask::GetMask("Terrain"))
               ? hit.point.y
               : -1e9f;
  }

  Engine engine;
};

TEST_F(PlayerInWorldTest, OfflinePlayPlacesTheCreatureAndTheJoystickDrivesItOnceTheCameraRests) {
  GameController* gc = engine.FindObjectOfType<GameController>();
  ASSERT_NE(gc, nullptr);
  MenuUI* menu = engine.FindObjectOfType<MenuUI>(true);
  ASSERT_NE(menu, nullptr);
  menu->PlayOfflineGame();
  Seconds(0.1);
  HxPlayer* player = gc->run->player.get();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->gameObject().name(), "Cinderhollow");
  const Vector3 start = player->transform().position();
  EXPECT_NEAR(start.y, GroundBelow(start), 0.3f) << "on the terrain under its spawn point";

  GameObject* cam = engine.FindWithTag("MainCamera");
  ASSERT_NE(cam, nullptr);
  auto* follow = cam->GetComponent<HxCamera>();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(cam->transform().parent(), &player->transform());

  // Counts simulated seconds, so a camera that does not finish ends the loop after 60 rounds and
  // fails the assert below.
  double waited = 0.0;
  while (!player->IsCameraRotationComplete() && waited < 30.0) {
    Seconds(0.5);
    waited += 0.5;
  }
  ASSERT_TRUE(player->IsCameraRotationComplete()) << "intro and opening move ended";
  EXPECT_EQ(gc->GameState(), Constants::kGameStateStarted);

  gc->joystick->SetVirtualInput({0.0f, 0.6f});
  Seconds(3.0);
  const Vector3 now = player->transform().position();
  // Height is left out, so climbing a hill does not count as distance run.
  EXPECT_GT(Vector3::Distance({start.x, 0, start.z}, {now.x, 0, now.z}), 8.0f) << "it ran";
  EXPECT_NEAR(now.y, GroundBelow(now), 0.5f) << "along the ground";
  gc->joystick->SetVirtualInput({0.0f, 0.0f});
  Seconds(0.5);
  EXPECT_EQ(player->State(), Constants::kPlayerIdle);
}

}  // namespace
}  // namespace wk
