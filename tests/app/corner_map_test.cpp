// The corner map in a real run: the world's picture under it (the lakes in blue), and every enemy
// the player can see on screen on the map, however far away.
#include <gtest/gtest.h>

#include <cmath>

#include "content/world/world_builder.h"
#include "enemies/enemy.h"
#include "game_session.h"
#include "gameflow/game_controller.h"
#include "platform/render/mini_map.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "player/hx_player.h"
#include "support/progression_fixture.h"
#include "support/temp_dir.h"

namespace wk {
namespace {

class CornerMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetProgressionRunTimeState();
    app::Options o;
    o.headless = true;
    o.dataDir = dir.path().string();
    session = std::make_unique<app::GameSession>(o);
    session->Boot();
    session->RunHeadless(1.0);
    // The order matters: the first button leads to the offline page, the second starts the run.
    // The short run after each press lets the scene react before the next Find.
    for (const char* name : {"OfflineButton", "StartOfflineButton"}) {
      GameObject* b = session->engine().Find(name);
      ASSERT_NE(b, nullptr) << name;
      b->GetComponent<Button>()->Press();
      session->RunHeadless(0.1);
    }
    GameObject* go = session->engine().Find("MiniMap");
    ASSERT_NE(go, nullptr);
    map = go->GetComponent<MiniMap>();
    ASSERT_NE(map, nullptr);
  }
  void TearDown() override {
    // The session goes first, so nothing of it is still alive when the progression state is
    // cleared.
    session.reset();
    test::ResetProgressionRunTimeState();
  }
  test::ScopedTempDir dir;
  std::unique_ptr<app::GameSession> session;
  MiniMap* map = nullptr;
};

TEST_F(CornerMapTest, ThePictureUnderTheMapShowsTheLakesInBlue) {
  ASSERT_NE(map->background, nullptr);
  const Texture& picture = *map->background;
  const Rect area = map->backgroundArea;
  // Turns world coordinates into a pixel: the fraction of the way across the area, times the
  // picture size. With area.x = -100, a width of 200 and a 256-pixel picture, x = 0 gives 0.5 and
  // pixel 128. The point must lie inside the area.
  auto pixelAt = [&](float x, float z) {
    return picture.GetPixel(static_cast<int>((x - area.x) / area.width * static_cast<float>(picture.width())),
                            static_cast<int>((z - area.y) / area.height * static_cast<float>(picture.height())));
  };
  const content::TerrainPlan plan = content::DefaultWorldPlan();
  ASSERT_FALSE(plan.lakes.empty());
  for (const content::Lake& lake : plan.lakes) {
    // Channels are compared with one another rather than with a fixed colour, so the shades can
    // change as long as water stays more blue than green or red.
    const Color c = pixelAt(lake.x, lake.z);
    EXPECT_GT(c.b, c.g) << "lake at " << lake.x << ", " << lake.z;
    EXPECT_GT(c.b, c.r) << "lake at " << lake.x << ", " << lake.z;
  }
  const Vector3 land = session->engine().FindObjectOfType<GameController>()->run->player->transform().position();
  const Color c = pixelAt(land.x, land.z);
  EXPECT_GT(c.g, c.b) << "where the creature stands is land";
}

TEST_F(CornerMapTest, EveryEnemyOnScreenIsOnTheMapHoweverFar) {
  session->RunHeadless(10.0);  // the first placement has come
  HxPlayer& player = *session->engine().FindObjectOfType<GameController>()->run->player;
  int seen = 0;
  for (Enemy* e : session->engine().FindObjectsOfType<Enemy>()) {
    if (e->IsFree() || e->IsDead()) continue;
    // Turn the creature (and the camera riding on it) to face the enemy.
    const Vector3 to = e->transform().position() - player.transform().position();
    // atan2(x, z) is the yaw away from +z, and 57.29578 converts radians to degrees: an enemy
    // straight along +x gives 90.
    player.transform().SetEulerAngles({0.0f, std::atan2(to.x, to.z) * 57.29578f, 0.0f});
    session->RunHeadless(2.0 / 60.0);
    if (!e->IsVisible()) continue;  // behind a hill
    ++seen;
    bool onMap = false;
    // Markers are matched by pointer, so another enemy's marker cannot stand in for this one's.
    for (const MarkerPlacement& p : map->PlaceMarkers(session->engine(), 1280, 720)) onMap = onMap || p.marker == e->marker();
    EXPECT_TRUE(onMap) << "an enemy " << to.magnitude() << " away is on screen but not on the map";
  }
  // Without this the loop could skip all the enemies and pass without checking anything.
  EXPECT_GT(seen, 0) << "the test saw no enemy at all";
}

}  // namespace
}  // namespace wk
