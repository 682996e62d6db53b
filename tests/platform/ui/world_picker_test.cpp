// Pressing objects in the world: clicks and taps on a target, the UI and nearer scenery in the
// way, drags and lost pointers.
#include "platform/ui/world_picker.h"

#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "ui_fixture.h"

namespace wk {
namespace {

// Builds a small scene of box colliders before a camera, sends pointer events through the event
// system and checks what the pointer targets hear. Each crate's callbacks write to one shared log,
// so the tests compare both which events arrive and their order. Press sends a down and an up with
// a frame after each, and Take empties the log between steps. Some tests also call Pick directly
// to see what lies under a screen point.
constexpr Vector2 kCentre{640, 360};  // straight ahead of the camera

class WorldPickerTest : public test::UiTest {
 protected:
  // Members are initialised in the order they are declared, so the physics world is in the engine
  // before the picker is fetched.
  PhysicsWorld& world = engine.AddSystem<PhysicsWorld>();
  WorldPicker& picker = WorldPicker::Of(engine);
  std::vector<std::string> log;

  void SetUp() override {
    UiTest::SetUp();
    GameObject* cam = engine.CreateGameObject("Main Camera");
    // The camera keeps its default pose, from which a ray through the screen centre runs along +Z
    // to the crates placed there.
    cam->set_tag(Camera::kMainCameraTag);
    cam->AddComponent<Camera>();
  }
  // A crate whose collider sits on its child "object", the target on its root.
  PointerTarget* Crate(const std::string& name, Vector3 at) {
    GameObject* root = engine.CreateGameObject(name);
    root->transform().SetPosition(at);
    GameObject* object = engine.CreateGameObject("object", &root->transform());
    // The box is 2 deep, so a crate at z 10 has its near face at z 9. Since the ray meets the
    // child's collider, the picker has to look upwards from it to find the target on the root.
    object->AddComponent<BoxCollider>()->set_size({2, 2, 2});
    auto* target = root->AddComponent<PointerTarget>();
    // The name is captured by value, because the parameter is a reference that may be gone when
    // the callback runs.
    target->onPointerDown.Add([this, name](Vector2) { log.push_back(name + " down"); });
    target->onPointerUp.Add([this, name](Vector2) { log.push_back(name + " up"); });
    target->onClick.Add([this, name](Vector2) { log.push_back(name + " click"); });
    return target;
  }
  // Each event gets its own frame, so the press has been handled before the release arrives.
  void Press(int id, Vector2 at, Vector2 releaseAt) {
    events.PointerDown(id, at);
    Frames(1);
    events.PointerUp(id, releaseAt);
    Frames(1);
  }
  // Moves the log out and leaves it empty, so each check sees only the events since the last one.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
};

TEST_F(WorldPickerTest, AClickAndATapOnATargetAreBothClicksEvenWithTheWorldPaused) {
  Crate("crate", {0, 0, 10});
  Press(EventSystem::kMousePointerId, kCentre, kCentre);
  EXPECT_EQ(Take(), (std::vector<std::string>{"crate down", "crate up", "crate click"}));
  Time::SetTimeScale(0.0f);
  Press(0, kCentre + Vector2{3, 0}, kCentre + Vector2{5, 2});  // a finger wobbles a little
  // The time scale is global, so it is put back before the checks and cannot slow down a later
  // test.
  Time::SetTimeScale(1.0f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"crate down", "crate up", "crate click"}));
  EXPECT_EQ(picker.Pick(kCentre)->gameObject().name(), "crate");
  EXPECT_EQ(picker.Pick({10, 10}), nullptr);
}

TEST_F(WorldPickerTest, ADragOrAReleaseElsewhereIsNoClickAndALostPointerSendsNothing) {
  Crate("crate", {0, 0, 10});
  Press(0, kCentre, kCentre + Vector2{0, 60});  // still over the crate, but dragged
  EXPECT_EQ(Take(), (std::vector<std::string>{"crate down", "crate up"}));
  // The point {10, 10} is off the crate, yet the crate still hears the release, because the press
  // began on it; only the click is withheld.
  Press(0, kCentre, {10, 10});
  EXPECT_EQ(Take(), (std::vector<std::string>{"crate down", "crate up"}));
  events.PointerDown(0, kCentre);
  Frames(1);
  events.PointerCancel(0);
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"crate down"}));
}

TEST_F(WorldPickerTest, TheUIAndNearerSceneryShieldWhatIsBehind) {
  Crate("crate", {0, 0, 10});
  int buttonClicks = 0;
  // Placed half its size up and left of the centre, so the middle of the button lies under the
  // press.
  Widget<Button>("menuButton", kCentre - Vector2{50, 50}, {100, 100})->onClick.Add([&] { ++buttonClicks; });
  Press(0, kCentre, kCentre);
  EXPECT_EQ(buttonClicks, 1);
  EXPECT_TRUE(Take().empty()) << "a press on the HUD never reaches the world";

  engine.Destroy(engine.Find("menuButton"));
  GameObject* wall = engine.CreateGameObject("wall");
  wall->transform().SetPosition({0, 0, 5});
  // The wall spans z 4.75 to 5.25, in front of the crate's near face at 9. It has no pointer
  // target, and Pick gives null there instead of going on to the crate behind.
  wall->AddComponent<BoxCollider>()->set_size({4, 4, 0.5f});
  Press(0, kCentre, kCentre);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(picker.Pick(kCentre), nullptr);
}

TEST_F(WorldPickerTest, RaysComeFromTheCameraTheScreenShows) {
  Crate("ahead", {0, 0, 10});
  Crate("aside", {30, 0, 0});
  Camera* closeUp = engine.CreateGameObject("CutSceneCamera")->AddComponent<Camera>();
  // The higher depth draws this camera over the main one, so the ray must start from it; turned 90
  // degrees, it faces the crate at x 30.
  closeUp->depth = 5.0f;
  closeUp->transform().SetEulerAngles({0, 90, 0});  // looking along +X
  Press(0, kCentre, kCentre);
  EXPECT_EQ(Take(), (std::vector<std::string>{"aside down", "aside up", "aside click"}));
}

TEST_F(WorldPickerTest, ATargetDestroyedWhilePressedHearsNothingMore) {
  PointerTarget* crate = Crate("crate", {0, 0, 10});
  // This listener is added after the one that logs, so "crate down" is written before the crate is
  // destroyed in the middle of its own event.
  crate->onPointerDown.Add([&](Vector2) { engine.Destroy(&crate->gameObject()); });
  Press(0, kCentre, kCentre);
  EXPECT_EQ(Take(), (std::vector<std::string>{"crate down"}));
}

}  // namespace
}  // namespace wk
