// Floating bars over objects and markers on the corner minimap.
#include "platform/render/floating_bar.h"
#include "platform/render/mini_map.h"
#include "platform/render/texture.h"
#include "render_fixture.h"

namespace wk {
namespace {

// Checks where overlays land on a 1280 by 720 screen, with y counted up from the bottom. The bar
// tests place one enemy's bar through the fixture's camera and read its rectangles and visibility.
// The minimap tests put markers around a target and compare their screen positions with the map's
// centre. Both ask for the placement directly, so nothing has to be drawn.
class FloatingBarTest : public test::RenderTest {
 protected:
  FloatingBar* bar = nullptr;
  void SetUp() override {
    RenderTest::SetUp();
    GameObject* enemy = engine.CreateGameObject("enemy");
    enemy->transform().SetPosition({0, -2, 10});
    bar = enemy->AddComponent<FloatingBar>();
  }
};

TEST_F(FloatingBarTest, SitsAtTheScreenPointAboveTheObjectWithItsFillFromTheLeft) {
  bar->SetValue(30.0f, 120.0f);
  BarPlacement p = bar->Place(*camera, 1280, 720);
  ASSERT_TRUE(p.onScreen);
  // The offset (0, 2, 0) lifts the bar to the camera's axis: the screen centre.
  EXPECT_NEAR(p.background.center().x, 640.0f, 1e-2f);
  EXPECT_NEAR(p.background.center().y, 360.0f, 1e-2f);
  EXPECT_FLOAT_EQ(p.background.width, 60.0f);
  EXPECT_FLOAT_EQ(p.fill.x, p.background.x);
  // 30 / 120 is a quarter, and a quarter of the 60 wide bar is 15.
  EXPECT_FLOAT_EQ(p.fill.width, 15.0f);
}

TEST_F(FloatingBarTest, FillStaysWithinZeroAndOne) {
  struct Case {
    float current, maximum, fill;
  };
  // The last two cases need handling of their own: 5 / 0 is infinity, which a clamp would turn
  // into a full bar, and NAN can pass through a clamp unchanged. Both have to read as empty.
  for (Case c : {Case{50, 100, 0.5f}, Case{150, 100, 1.0f}, Case{-5, 100, 0.0f}, Case{5, 0, 0.0f}, Case{NAN, 100, 0.0f}}) {
    bar->SetValue(c.current, c.maximum);
    EXPECT_FLOAT_EQ(bar->fill(), c.fill) << c.current << "/" << c.maximum;
  }
}

TEST_F(FloatingBarTest, IsNotDrawnWhenHiddenDisabledInactiveOrBehindTheCamera) {
  struct Case {
    const char* what;
    std::function<void()> apply, undo;
  };
  const Case cases[] = {
      {"hidden", [&] { bar->shown = false; }, [&] { bar->shown = true; }},
      {"disabled", [&] { bar->set_enabled(false); }, [&] { bar->set_enabled(true); }},
      {"inactive", [&] { bar->gameObject().SetActive(false); }, [&] { bar->gameObject().SetActive(true); }},
      {"behind", [&] { camera->transform().SetEulerAngles({0, 180, 0}); }, [&] { camera->transform().SetEulerAngles({}); }},
      {"off to the side", [&] { bar->transform().SetPosition({60, -2, 10}); }, [&] { bar->transform().SetPosition({0, -2, 10}); }},
  };
  // Seeing the bar again after each undo proves that the next case starts from a visible bar, so
  // its false result is its own doing.
  for (const Case& c : cases) {
    c.apply();
    EXPECT_FALSE(bar->Place(*camera, 1280, 720).onScreen) << c.what;
    c.undo();
    EXPECT_TRUE(bar->Place(*camera, 1280, 720).onScreen) << c.what << " undone";
  }
}

class MiniMapTest : public test::RenderTest {
 protected:
  MiniMap* map = nullptr;
  GameObject* player = nullptr;
  void SetUp() override {
    RenderTest::SetUp();
    player = engine.CreateGameObject("player");
    player->transform().SetPosition({100, 0, 100});
    map = engine.CreateGameObject("minimap")->AddComponent<MiniMap>();
    map->target = player;
    // A radius of 50 over half of 200 pixels gives a scale of 2 pixels a unit, which the marker
    // tests count on.
    map->worldRadius = 50.0f;
    map->screenSize = 200.0f;
    map->margin = 10.0f;
  }
  MiniMapMarker* Marker(Vector3 pos) {
    GameObject* go = engine.CreateGameObject("thing");
    go->transform().SetPosition(pos);
    return go->AddComponent<MiniMapMarker>();
  }
};

TEST_F(MiniMapTest, SitsInItsCornerOfTheScreen) {
  Rect r = map->ScreenRect(1280, 720);
  // The map starts in the top right corner: 1280 - 200 - 10 = 1070 and 720 - 200 - 10 = 510.
  EXPECT_FLOAT_EQ(r.x, 1070.0f);
  EXPECT_FLOAT_EQ(r.y, 510.0f);
  map->corner = ScreenCorner::kBottomLeft;
  r = map->ScreenRect(1280, 720);
  EXPECT_FLOAT_EQ(r.x, 10.0f);
  EXPECT_FLOAT_EQ(r.y, 10.0f);
}

TEST_F(MiniMapTest, NorthIsUpEastIsRightAroundTheTarget) {
  Marker({125, 7, 100});  // 25 east, height ignored
  Marker({100, 0, 150});  // on the north edge
  Marker({100, 0, 151});  // just beyond: left out
  auto placed = map->PlaceMarkers(engine, 1280, 720);
  ASSERT_EQ(placed.size(), 2u);
  Vector2 mid = map->ScreenRect(1280, 720).center();
  // 25 units at 2 pixels each make 50. The marker 50 units north lands 100 pixels up, exactly on
  // the edge, and still counts as inside. The checks by index expect the markers in the order they
  // were made.
  EXPECT_NEAR(placed[0].position.x, mid.x + 50.0f, 1e-3f);
  EXPECT_NEAR(placed[0].position.y, mid.y, 1e-3f);
  EXPECT_NEAR(placed[1].position.y, mid.y + 100.0f, 1e-3f);
}

TEST_F(MiniMapTest, TurningWithTheTargetPutsItsHeadingUp) {
  map->rotateWithTarget = true;
  player->transform().SetEulerAngles({0, 90, 0});  // facing east
  MiniMapMarker* east = Marker({120, 0, 100});
  east->rotateWithObject = true;
  east->transform().SetEulerAngles({0, 90, 0});
  auto placed = map->PlaceMarkers(engine, 1280, 720);
  ASSERT_EQ(placed.size(), 1u);
  Vector2 mid = map->ScreenRect(1280, 720).center();
  EXPECT_NEAR(placed[0].position.x, mid.x, 1e-3f);
  // East is now up, so the marker 20 units east sits 20 * 2 = 40 pixels above the centre, and its
  // own yaw of 90 less the target's 90 leaves 0.
  EXPECT_NEAR(placed[0].position.y, mid.y + 40.0f, 1e-3f);
  EXPECT_NEAR(placed[0].rotation, 0.0f, 1e-3f) << "it faces the same way as the target: straight up";
}

TEST_F(MiniMapTest, HiddenDisabledAndInactiveMarkersAreLeftOut) {
  // One marker for each switch that hides it, all well inside the map, so distance cannot be what
  // drops them.
  Marker({101, 0, 100})->visible = false;
  Marker({102, 0, 100})->set_enabled(false);
  Marker({103, 0, 100})->gameObject().SetActive(false);
  MiniMapMarker* shown = Marker({104, 0, 100});
  shown->worldOffset = {0, 0, 10};
  auto placed = map->PlaceMarkers(engine, 1280, 720);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].marker, shown);
  // The offset of 10 units north is added before scaling and gives 20 pixels.
  EXPECT_NEAR(placed[0].position.y, map->ScreenRect(1280, 720).center().y + 20.0f, 1e-3f) << "offset counts";
}

TEST_F(MiniMapTest, WithoutATargetTheMapCentresOnTheMainCamera) {
  camera->transform().SetPosition({-40, 10, 5});
  Destroy(player);
  // The frame lets the destruction take effect before the map looks for its target.
  Frames(1);
  EXPECT_EQ(map->CentrePosition(engine), (Vector3{-40, 10, 5}));
}

TEST_F(MiniMapTest, WhatTheCameraSeesBeyondTheMapKeepsToItsEdgeAndTheRestIsLeftOut) {
  // The camera at the origin looks north (+Z): a cube 200 ahead is on screen, one behind is not.
  player->transform().SetPosition({0, 0, 0});
  // The mesh hangs on a child, so the marker has to count as seen through what is below it. A bare
  // marker past the edge, like the one at 151 in the north test, is dropped.
  auto withBody = [&](Vector3 at) {
    MiniMapMarker* m = Marker(at);
    GameObject* body = engine.CreateGameObject("body", &m->transform());
    body->AddComponent<MeshFilter>(PrimitiveMesh::Cube());
    body->AddComponent<MeshRenderer>();
    return m;
  };
  MiniMapMarker* ahead = withBody({60, 0, 200});
  withBody({0, 0, -200});
  Frames(1);  // the visibility pass
  auto placed = map->PlaceMarkers(engine, 1280, 720);
  ASSERT_EQ(placed.size(), 1u) << "only what is seen";
  EXPECT_EQ(placed[0].marker, ahead);
  const Rect r = map->ScreenRect(1280, 720);
  EXPECT_NEAR(placed[0].position.y, r.yMax(), 1e-3f) << "on the north edge";
  // The longer part of the direction is cut to the 100 pixels of the half map and the other
  // shrinks with it: 100 * 60 / 200 = 30 to the right.
  EXPECT_NEAR(placed[0].position.x, r.center().x + 100.0f * 60.0f / 200.0f, 1e-3f) << "in its direction";
}

TEST_F(MiniMapTest, TheWorldPictureUnderTheMapIsTheSquareAroundTheTarget) {
  Rect uv;
  EXPECT_FALSE(map->BackgroundUv(engine, uv)) << "no picture";
  map->background = Texture::Solid("world", Color::green());
  map->backgroundArea = {0, 0, 400, 400};
  ASSERT_TRUE(map->BackgroundUv(engine, uv));
  // The target at (100, 100) with radius 50 covers 50 to 150 of a picture 400 wide, so the square
  // starts at 0.125 and is 0.25 wide.
  EXPECT_EQ(uv, Rect(50.0f / 400, 50.0f / 400, 100.0f / 400, 100.0f / 400));
  map->rotateWithTarget = true;
  // A Rect has sides along the picture's axes and cannot describe a turned square.
  EXPECT_FALSE(map->BackgroundUv(engine, uv)) << "a turning map shows no picture";
}

}  // namespace
}  // namespace wk
