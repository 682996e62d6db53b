// Which renderers the main camera sees, and the callbacks their objects receive on changes.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/mathf.h"

#include "render_fixture.h"

namespace wk {
namespace {

// Places a cube in front of the main camera, changes one thing at a time and checks both the
// renderer's flag and the callbacks its object received. Visibility is decided once per frame, so
// a test makes its change, runs a frame and only then reads the result. The log sits on the cube's
// own object, because the callbacks go to behaviours beside the renderer. Reading the log also
// empties it, so each comparison covers only what happened since the previous read.
class VisibilityLog : public Behaviour {
 public:
  std::vector<std::string> events;

 protected:
  void OnBecameVisible() override { events.push_back("visible"); }
  void OnBecameInvisible() override { events.push_back("invisible"); }
};

class VisibilityTest : public test::RenderTest {
 protected:
  MeshRenderer* cube = nullptr;
  VisibilityLog* log = nullptr;

  void SetUp() override {
    // The test framework calls only the most derived SetUp, so the base one has to be called by
    // hand, before its helpers are used.
    RenderTest::SetUp();
    cube = AddCube("cube", {0, 0, 10});
    log = cube->gameObject().AddComponent<VisibilityLog>();
  }
  // Swaps in an empty list and returns the old one. Tests also call it without using the result,
  // to drop the first \"visible\" event.
  std::vector<std::string> Take() { return std::exchange(log->events, {}); }
  using Events = std::vector<std::string>;
};

TEST_F(VisibilityTest, TurningTheCameraAwayAndBackRaisesEachChangeOnce) {
  Frames(1);
  EXPECT_TRUE(cube->isVisible());
  EXPECT_EQ(Take(), Events{"visible"});
  Frames(3);
  EXPECT_EQ(Take(), Events{}) << "no repeats while nothing changes";

  // Half a turn about y points the camera along negative z, which puts the cube at z = 10 behind
  // it.
  camera->transform().SetEulerAngles({0, 180, 0});
  Frames(2);
  EXPECT_FALSE(cube->isVisible());
  EXPECT_EQ(Take(), Events{"invisible"});

  camera->transform().SetEulerAngles({0, 0, 0});
  Frames(1);
  EXPECT_TRUE(cube->isVisible());
  EXPECT_EQ(Take(), Events{"visible"});
}

TEST_F(VisibilityTest, MovingTheCameraBeyondTheFarPlaneHidesTheObject) {
  camera->farClipPlane = 100.0f;
  Frames(1);
  Take();
  // The cube is now 210 units away, past the far plane at 100. From z = -50 it is 60 away and in
  // range again.
  camera->transform().SetPosition({0, 0, -200});
  Frames(1);
  EXPECT_EQ(Take(), Events{"invisible"});
  camera->transform().SetPosition({0, 0, -50});
  Frames(1);
  EXPECT_EQ(Take(), Events{"visible"});
}

TEST_F(VisibilityTest, AnObjectPartlyInsideTheViewCountsAsVisible) {
  // Centre just outside the left edge of a 60 degree, 16:9 view at distance 10; the cube's half
  // width reaches back inside.
  const float halfWidth = 10.0f * std::tan(30.0f * Mathf::kDeg2Rad) * (1280.0f / 720.0f);
  // The view's edge is at 10 * 0.577 * 1.778, about 10.26. The first centre lies 0.3 outside it;
  // the second lies 1.5 outside, farther than the cube's half width reaches.
  cube->transform().SetPosition({-(halfWidth + 0.3f), 0, 10});
  Frames(1);
  EXPECT_TRUE(cube->isVisible());
  cube->transform().SetPosition({-(halfWidth + 1.5f), 0, 10});
  Frames(1);
  EXPECT_FALSE(cube->isVisible());
}

TEST_F(VisibilityTest, TheScreenShapeDecidesWhatIsAtTheSides) {
  // At distance 10 the view reaches about 10.26 to each side at 1280x720 but only about 3.25 at
  // 720x1280, so x = 9 falls between the two.
  cube->transform().SetPosition({9, 0, 10});  // inside a wide view, outside a tall one
  Frames(1);
  EXPECT_TRUE(cube->isVisible());
  // Nothing in the scene moves here; the new screen shape alone must cause a fresh decision.
  Screen::SetSize(720, 1280);
  Frames(1);
  EXPECT_FALSE(cube->isVisible());
}

TEST_F(VisibilityTest, ADisabledRendererBecomesInvisibleAndVisibleAgainWhenEnabled) {
  Frames(1);
  Take();
  cube->set_enabled(false);
  EXPECT_TRUE(cube->isVisible()) << "decided after LateUpdate, not at once";
  Frames(1);
  EXPECT_FALSE(cube->isVisible());
  EXPECT_EQ(Take(), Events{"invisible"});
  cube->set_enabled(true);
  Frames(1);
  EXPECT_EQ(Take(), Events{"visible"});
}

TEST_F(VisibilityTest, ARendererStartingDisabledIsNeverSeen) {
  cube->set_enabled(false);
  // An object that was never seen gets no \"invisible\" either, since only changes are reported.
  Frames(3);
  EXPECT_FALSE(cube->isVisible());
  EXPECT_EQ(Take(), Events{});
}

TEST_F(VisibilityTest, WithoutAMainCameraNothingIsVisible) {
  struct Case {
    const char* what;
    std::function<void(Camera&)> removeMain;
  };
  const Case cases[] = {
      {"camera untagged", [](Camera& c) { c.gameObject().set_tag("Untagged"); }},
      {"camera disabled", [](Camera& c) { c.set_enabled(false); }},
      {"camera object inactive", [](Camera& c) { c.gameObject().SetActive(false); }},
      {"camera destroyed", [](Camera& c) { Destroy(&c.gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own engine, since the removal changes the scene for good and one case
    // must not affect the next. The scene is therefore built by hand instead of using the
    // fixture's cube.
    Engine fresh;
    VisibilitySystem::Install(fresh);
    GameObject* camGo = fresh.CreateGameObject("cam");
    camGo->set_tag(Camera::kMainCameraTag);
    Camera* cam = camGo->AddComponent<Camera>();
    GameObject* thing = fresh.CreateGameObject("thing");
    thing->transform().SetPosition({0, 0, 10});
    thing->AddComponent<MeshFilter>(PrimitiveMesh::Cube());
    auto* r = thing->AddComponent<MeshRenderer>();
    auto* events = thing->AddComponent<VisibilityLog>();
    fresh.Frame(test::kFrame);
    // Losing the camera proves something only if the object was seen before.
    ASSERT_TRUE(r->isVisible());
    c.removeMain(*cam);
    fresh.Frame(test::kFrame);
    EXPECT_FALSE(r->isVisible());
    // The inner parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(events->events, (Events{"visible", "invisible"}));
    EXPECT_EQ(Camera::Main(fresh), nullptr);
  }
}

TEST_F(VisibilityTest, OnlyTheMainCameraCounts) {
  camera->transform().SetEulerAngles({0, 180, 0});
  GameObject* other = engine.CreateGameObject("other camera");  // untagged, looking at the cube
  other->AddComponent<Camera>();
  // The second camera stands at the origin facing the cube, yet without the main camera tag it
  // does not make the cube visible.
  Frames(2);
  EXPECT_FALSE(cube->isVisible());
  EXPECT_EQ(Take(), Events{});
}

TEST_F(VisibilityTest, AnInactiveObjectReadsInvisibleButIsToldNothing) {
  Frames(1);
  Take();
  cube->gameObject().SetActive(false);
  Frames(1);
  EXPECT_FALSE(cube->isVisible());
  // The flag drops without an \"invisible\" event, while the return below does raise \"visible\".
  // A listener can therefore get \"visible\" twice in a row and must not count on strict pairs.
  EXPECT_EQ(Take(), Events{});
  cube->gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(Take(), Events{"visible"});
}

TEST_F(VisibilityTest, DisabledBehavioursAreToldToo) {
  // Only the listening behaviour is disabled, not the renderer. The visibility callbacks still
  // reach it, unlike Update.
  log->set_enabled(false);
  Frames(1);
  EXPECT_EQ(Take(), Events{"visible"});
}

TEST_F(VisibilityTest, AChildRendererFollowsItsParentsMoves) {
  GameObject* parent = engine.CreateGameObject("parent");
  MeshRenderer* child = AddCube("child", {0, 0, 0});
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({0, 0, 10});
  Frames(1);
  EXPECT_TRUE(child->isVisible());
  // The child's world z becomes -30 + 10 = -20. Its own local position is untouched, so the change
  // must come down from the parent.
  parent->transform().SetPosition({0, 0, -30});  // child now behind the camera
  Frames(1);
  EXPECT_FALSE(child->isVisible());
}

TEST_F(VisibilityTest, ARendererDeepInAHierarchyFollowsItsRootsMoves) {
  GameObject* root = engine.CreateGameObject("root");
  GameObject* middle = engine.CreateGameObject("middle", &root->transform());
  MeshRenderer* leaf = AddCube("leaf", {0, 0, 0});
  leaf->transform().SetParent(&middle->transform(), false);
  leaf->transform().SetLocalPosition({0, 0, 10});
  Frames(1);
  ASSERT_TRUE(leaf->isVisible());
  for (int i = 0; i < 3; ++i) {  // moved again and again before anything reads the leaf
    // The last pass leaves the root at z = -30 and the leaf at -30 + 10 = -20. The turns about z
    // do not alter that depth. The later moves must count although the leaf was not read after the
    // first one.
    root->transform().SetPosition({0, 0, -10.0f * static_cast<float>(i + 1)});
    middle->transform().SetLocalRotation(Quaternion::Euler(0, 0, 1));
  }
  Frames(1);
  EXPECT_FALSE(leaf->isVisible()) << "20 units behind the camera";
}

TEST_F(VisibilityTest, AStillObjectsNewOrEditedMeshDecidesItsVisibility) {
  // A thin slab off to the side: out of view until its mesh grows into view.
  MeshRenderer* slab = AddCube("slab", {40, 0, 10});
  auto* filter = slab->gameObject().GetComponent<MeshFilter>();
  Frames(1);
  ASSERT_FALSE(slab->isVisible());
  auto wide = PrimitiveMesh::Cube();
  std::vector<Vector3> spread = wide->positions();
  // Only x is stretched. The slab's centre stays at x = 40, and the view's edge is near 10, so the
  // mesh has to reach about 30 units to the left to be seen.
  for (Vector3& p : spread) p.x *= 90.0f;
  wide->SetPositions(spread);
  filter->set_mesh(wide);
  Frames(1);
  EXPECT_TRUE(slab->isVisible()) << "the new mesh reaches into the view";

  auto mesh = PrimitiveMesh::Cube();
  filter->set_mesh(mesh);
  Frames(1);
  ASSERT_FALSE(slab->isVisible());
  // The filter keeps the same mesh pointer and the transform does not change, so a check for a
  // swapped mesh or a moved object would miss this edit.
  mesh->SetPositions(spread);  // the same mesh, edited in place
  Frames(1);
  EXPECT_TRUE(slab->isVisible());
}

TEST_F(VisibilityTest, ARendererSwitchedOffAndOnWithinAFrameStaysSeenAndQuiet) {
  Frames(1);
  Take();
  // Both switches fall between two decisions, so the state at the next decision equals the last
  // one and no event is raised.
  cube->set_enabled(false);
  cube->set_enabled(true);
  Frames(2);
  EXPECT_TRUE(cube->isVisible());
  EXPECT_EQ(Take(), Events{});
  cube->gameObject().SetActive(false);
  Frames(1);
  cube->gameObject().SetActive(true);
  Frames(1);
  EXPECT_TRUE(cube->isVisible());
  EXPECT_EQ(Take(), Events{"visible"}) << "an inactive object is told nothing, back it is told";
}

// A callback that destroys another visible object must not disturb the pass.
class DestroyOnVisible : public Behaviour {
 public:
  GameObject* victim = nullptr;

 protected:
  // Runs in the middle of the visibility pass, so the victim is marked for destruction while
  // renderers are still being handled.
  void OnBecameVisible() override {
    if (victim) Destroy(victim);
  }
};

TEST_F(VisibilityTest, CallbacksThatDestroyOtherObjectsAreSafe) {
  MeshRenderer* second = AddCube("second", {1, 0, 10});
  auto* killer = second->gameObject().AddComponent<DestroyOnVisible>();
  killer->victim = &cube->gameObject();
  Ref<GameObject> victim(&cube->gameObject());
  // Both cubes come into view in the first frame. Destruction is deferred, and by the end of the
  // second frame the reference must read empty.
  Frames(2);
  EXPECT_FALSE(victim);
  EXPECT_TRUE(second->isVisible());
}

}  // namespace
}  // namespace wk
