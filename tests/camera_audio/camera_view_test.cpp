// What the follow camera shows at rest for every creature: the creature itself, and over its head
// an enemy right in front of it and the ground where a body would lie; and that it keeps out of
// trunks, crowns and hills, on a slope too, without upsetting the follow camera's own moves.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "camera_audio/camera_clearance.h"
#include "camera_fixture.h"
#include "content/creatures/creature_spec.h"
#include "content/creatures/player_templates.h"
#include "content/world/game_layers.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace wk {
namespace {

class CameraViewTest : public test::CameraFixture {
 protected:
  // The content's camera for `variant`, with a lens, and that variant's creature at `at`, the
  // intro and the opening move skipped: the camera at rest.
  void Rest(ReskinGameType variant, Vector3 at = {0, 0, 0}) {
    engine.scenes().Register("ViewScene", [this, variant] {
      Build();
      cameraObject = &content::BuildFollowCamera(variant);
      cameraObject->AddComponent<Camera>();
      camera = cameraObject->GetComponent<HxCamera>();
      JoinRun(*cameraObject);
    });
    engine.scenes().LoadScene("ViewScene");
    engine.Frame(0.0);
    engine.Frame(0.0);
    StartRun();
    world = Ground();
    content::RegisterGameLayers();
    ASSERT_NE(SpawnPlayer(at, variant), nullptr);
    auto* lookAt = cameraObject->GetComponent<CameraLookAt>();
    lookAt->CancelInvoke("StartMove");  // no intro flight
    lookAt->RevertToNormalCamera();
    camera->DisableStartingRotation();
    Frames(2);
  }
  Vector3 Eye() const { return cameraObject->transform().position(); }
  // Whether the line from the camera to `p` passes the creature by.
  bool SeenPastTheCreature(Vector3 p) const {
    RaycastHit hit;
    const Vector3 d = p - Eye();
    return !Physics::Raycast(Eye(), d.normalized(), hit, d.magnitude(), 1 << content::kPlayerLayer);
  }
  bool OnScreen(Vector3 p) const {
    const Vector3 s = Camera::Main(engine)->WorldToScreenPoint(p);
    return s.z > 0.0f && s.x > 0.0f && s.x < Screen::width() && s.y > 0.0f && s.y < Screen::height();
  }
  // The distance from the creature's middle to the camera.
  float Reach() const { return Vector3::Distance(camera->target()->transform().position(), Eye()); }
  GameObject* world = nullptr;
};

TEST_F(CameraViewTest, AtRestEveryCreatureSeesItselfAndWhatIsRightAheadOfIt) {
  for (int i = 0; i < kReskinGameTypeCount; ++i) {
    const auto variant = static_cast<ReskinGameType>(i);
    const std::string name(ReskinGameTypeName(variant));
    Rest(variant);
    const content::CreatureSpec& s = content::CreatureSpecFor(variant);
    const Transform& root = player->transform();
    EXPECT_TRUE(OnScreen(root.position() + Vector3::up() * s.capsuleHeight * 0.5f)) << name << ": the creature";
    const float front = s.capsuleRadius;
    // An enemy's middle two body lengths ahead of the snout, and the ground a body length ahead.
    const Vector3 enemy = root.TransformPoint({0.0f, 0.6f, front + 2.0f * s.capsuleHeight});
    const Vector3 body = root.TransformPoint({0.0f, 0.0f, front + 1.2f * s.capsuleHeight});
    EXPECT_TRUE(OnScreen(enemy) && SeenPastTheCreature(enemy)) << name << ": an enemy right ahead";
    EXPECT_TRUE(OnScreen(body) && SeenPastTheCreature(body)) << name << ": the ground where a body lies";
    EXPECT_FALSE(cameraObject->GetComponent<CameraClearance>()->adjusted()) << name << ": nothing in the way";
  }
}

TEST_F(CameraViewTest, TheCameraStopsShortOfTrunksCrownsAndHillsAndComesBackWhenTheyGo) {
  Rest(ReskinGameType::Amberfall);
  const float free = Reach();
  struct Case {
    const char* what;
    std::function<GameObject*()> make;
  };
  const Vector3 behind = player->transform().TransformPoint({0.0f, 0.0f, -4.0f});
  const Case cases[] = {
      {"a trunk", [&] { return Slab("Trunk", "Untagged", behind + Vector3{0, 4, 0}, {1.2f, 8, 1.2f}); }},
      {"a crown",
       [&] {
         GameObject* crown = engine.CreateGameObject("Crown");
         crown->set_layer(content::kCameraBlockLayer);
         crown->transform().SetPosition(player->transform().TransformPoint({0.0f, 5.0f, -6.0f}));
         auto* leaves = crown->AddComponent<SphereCollider>();
         leaves->set_radius(2.0f);
         leaves->set_isTrigger(true);
         return crown;
       }},
      {"a hill", [&] {
         GameObject* hill = Slab("Hill", "Terrain", behind + Vector3{0, 0, -6}, {20, 14, 12});
         hill->set_layer(content::kTerrainLayer);
         return hill;
       }},
  };
  for (const Case& c : cases) {
    GameObject* obstacle = c.make();
    Frames(2);
    EXPECT_LT(Reach(), free - 0.5f) << c.what;
    EXPECT_FALSE(Physics::CheckSphere(Eye(), 0.2f, (1 << 0) | (1 << content::kTerrainLayer))) << c.what << ": not inside";
    EXPECT_TRUE(OnScreen(player->transform().position() + Vector3::up() * 0.8f)) << c.what << ": the creature in view";
    Destroy(obstacle);
    Frames(2);
    EXPECT_NEAR(Reach(), free, 1e-3f) << c.what << ": back at rest";
    EXPECT_EQ(CameraLocal(), camera->targetPos) << c.what;
  }
}

TEST_F(CameraViewTest, OnASlopeTheCameraStaysAboveTheGround) {
  Rest(ReskinGameType::Amberfall, {0, 0, 0});
  // The ground rising steeply behind the creature.
  GameObject* slope = Slab("Slope", "Terrain", player->transform().TransformPoint({0.0f, 0.0f, -8.0f}), {30, 1, 14});
  slope->set_layer(content::kTerrainLayer);
  slope->transform().SetEulerAngles({-35.0f, 0.0f, 0.0f});
  Frames(2);
  RaycastHit ground;
  ASSERT_TRUE(Physics::Raycast(Eye() + Vector3::up() * 50.0f, Vector3::down(), ground, 100.0f, 1 << content::kTerrainLayer));
  EXPECT_GE(Eye().y, ground.point.y + 0.5f) << "above the slope, not in it";
  EXPECT_TRUE(OnScreen(player->transform().position() + Vector3::up() * 0.8f));
}

TEST_F(CameraViewTest, AnOrbitBesideATrunkStillReturnsToRest) {
  Rest(ReskinGameType::Amberfall);
  Slab("Trunk", "Untagged", player->transform().TransformPoint({0.0f, 4.0f, -4.0f}), {1.2f, 8, 1.2f});
  Frames(2);
  ASSERT_TRUE(cameraObject->GetComponent<CameraClearance>()->adjusted());
  Drag(0, 200.0f, 10);
  ASSERT_TRUE(camera->shouldRevert);
  EXPECT_TRUE(RunUntil([&] { return !camera->shouldRevert; }, 5.0)) << "the return is not fought by the clearance";
  EXPECT_TRUE(cameraObject->GetComponent<CameraClearance>()->adjusted()) << "and it stays clear of the trunk";
}

}  // namespace
}  // namespace wk
