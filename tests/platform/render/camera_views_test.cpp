// Several live cameras: which one the screen shows, what each draws and which light it uses,
// cameras that draw into textures, and the overhead map camera's projection onto the map.
#include <memory>

#include "platform/render/light.h"
#include "platform/render/map_projection.h"
#include "platform/render/render_texture.h"
#include "platform/scene/exclusive_lease.h"
#include "render_fixture.h"

namespace wk {
namespace {

class CameraViewsTest : public test::RenderTest {
 protected:
  Camera* AddCamera(const char* name, float depth) {
    Camera* c = engine.CreateGameObject(name)->AddComponent<Camera>();
    c->depth = depth;
    return c;
  }
};

TEST_F(CameraViewsTest, AHigherCloseUpCameraTakesTheScreenWhileOnAndTextureCamerasNeverDoIt) {
  EXPECT_EQ(Camera::ViewCamera(engine), camera);
  Camera* closeUp = AddCamera("CutSceneCamera", 5.0f);
  closeUp->gameObject().SetActive(false);
  Camera* preview = AddCamera("PreviewCamera", 50.0f);
  preview->targetTexture = std::make_shared<RenderTexture>("preview", 256, 256);
  EXPECT_EQ(Camera::ViewCamera(engine), camera) << "a camera drawing into a texture is not on the screen";

  closeUp->gameObject().SetActive(true);
  EXPECT_EQ(Camera::ViewCamera(engine), closeUp);
  EXPECT_EQ(Camera::ScreenCameras(engine), (std::vector<Camera*>{camera, closeUp})) << "lowest depth drawn first";
  EXPECT_EQ(Camera::Main(engine), camera) << "the main camera stays the main camera";

  closeUp->set_enabled(false);
  EXPECT_EQ(Camera::ViewCamera(engine), camera);
}

TEST_F(CameraViewsTest, OnEqualDepthTheLaterCameraIsDrawnLast) {
  Camera* later = AddCamera("later", 0.0f);
  Camera* below = AddCamera("below", -1.0f);
  EXPECT_EQ(Camera::ScreenCameras(engine), (std::vector<Camera*>{below, camera, later}));
}

// The intended use of the close-up: switched on under the cinematic lease, switched off only
// by the holder; a second close-up asked for meanwhile is skipped.
TEST_F(CameraViewsTest, ACloseUpUnderTheLeaseIsSwitchedOffOnlyByItsOwner) {
  Camera* closeUp = AddCamera("CutSceneCamera", 5.0f);
  closeUp->gameObject().SetActive(false);
  auto* lease = engine.CreateGameObject("GameController")->AddComponent<ExclusiveLease>();
  lease->onTaken.Add([&] { closeUp->gameObject().SetActive(true); });
  lease->onFreed.Add([&] { closeUp->gameObject().SetActive(false); });
  GameObject* book = engine.CreateGameObject("book");
  GameObject* gem = engine.CreateGameObject("gem");

  ASSERT_EQ(lease->Request(*book, IfBusy::kRefuse), LeaseAnswer::kGranted);
  EXPECT_EQ(Camera::ViewCamera(engine), closeUp);
  EXPECT_EQ(lease->Request(*gem, IfBusy::kRefuse), LeaseAnswer::kRefused) << "the gem's close-up is skipped";
  EXPECT_FALSE(lease->Release(*gem));
  EXPECT_EQ(Camera::ViewCamera(engine), closeUp);

  engine.Destroy(book);  // the book goes when its close-up ends, without releasing by hand
  Frames(1);
  EXPECT_EQ(Camera::ViewCamera(engine), camera);
}

TEST_F(CameraViewsTest, ACameraDrawsTheLayersOfItsMask) {
  camera->cullingMask = ~(1 << 20);
  struct Case {
    int layer;
    bool drawn;
  };
  for (Case c : {Case{0, true}, Case{8, true}, Case{20, false}, Case{31, true}, Case{-3, true}, Case{40, true}}) {
    EXPECT_EQ(camera->DrawsLayer(c.layer), c.drawn) << c.layer;
  }
  camera->cullingMask = 1 << 20;
  EXPECT_FALSE(camera->DrawsLayer(-3)) << "out of range counts as layer 0";
  EXPECT_TRUE(camera->DrawsLayer(20));
}

TEST_F(CameraViewsTest, EachCameraGetsTheBrightestSunThatLightsItsLayers) {
  constexpr int kPreviewLayer = 1 << 20;
  Light* world = engine.CreateGameObject("sun")->AddComponent<Light>();
  world->intensity = 0.7f;
  world->cullingMask = ~kPreviewLayer;
  Light* own = engine.CreateGameObject("characterLight")->AddComponent<Light>();
  own->intensity = 1.2f;
  own->cullingMask = kPreviewLayer;
  EXPECT_EQ(Light::FindSun(engine, ~kPreviewLayer), world);
  EXPECT_EQ(Light::FindSun(engine, kPreviewLayer), own);
  EXPECT_EQ(Light::FindSun(engine), own) << "without a mask: the brightest of all";
}

TEST_F(CameraViewsTest, ATextureCameraTakesItsAspectFromTheTexture) {
  Camera* map = AddCamera("map", 0.0f);
  map->targetTexture = std::make_shared<RenderTexture>("map", 512, 256);
  EXPECT_FLOAT_EQ(map->aspect(), 2.0f);
  EXPECT_NEAR(camera->aspect(), 1280.0f / 720.0f, 1e-5f);
  EXPECT_THROW(RenderTexture("bad", 0, 10), std::invalid_argument);
}

TEST_F(CameraViewsTest, TheOverheadMapCameraProjectsWorldPointsOntoTheMapRectangle) {
  Camera* map = AddCamera("fullScreenMapCamera", 0.0f);
  map->orthographic = true;
  map->orthographicSize = 50.0f;  // 100 world units from the bottom of the map to the top
  map->transform().SetPosition({10, 100, 20});
  map->transform().SetEulerAngles({90, 0, 0});  // looking straight down, north (+Z) up
  struct Case {
    Vector3 world;
    Vector2 rect;
    Vector2 expected;
  };
  for (Case c : {Case{{10, 0, 20}, {400, 400}, {0, 0}}, Case{{35, 0, 45}, {400, 400}, {100, 100}},
                 Case{{-15, 0, 20}, {400, 400}, {-100, 0}},
                 Case{{35, 0, 45}, {800, 400}, {100, 100}},   // wider: more world across, same scale
                 Case{{10, 0, 70}, {400, 400}, {0, 200}},     // the top edge
                 Case{{10, 0, 90}, {400, 400}, {0, 280}}}) {  // off the map: outside the rectangle
    const Vector2 p = WorldToRectPosition(*map, c.world, c.rect);
    EXPECT_NEAR(p.x, c.expected.x, 1e-2f) << c.world.x << "," << c.world.z;
    EXPECT_NEAR(p.y, c.expected.y, 1e-2f) << c.world.x << "," << c.world.z;
  }
}

}  // namespace
}  // namespace wk
