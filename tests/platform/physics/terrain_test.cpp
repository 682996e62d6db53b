// Terrain over a heightfield: the surface that collides is the surface the data describes.
#include <cmath>
#include <memory>

#include "physics_fixture.h"
#include "platform/math/random.h"
#include "platform/physics/terrain_collider.h"

namespace wk {
namespace {

using test::PhysicsTest;

// Checks that the collision surface of a terrain matches its height data, by comparing ray hits, a
// resting ball and bounds with values computed from the Heightfield. Setup fills the shared grid
// with random heights around a flat plateau, then hands it to a collider placed away from the
// world origin, so mixing up local and world coordinates shows up as a failure. The test keeps its
// own pointer to the grid and can edit it after the collider has it. A separate suite checks the
// Heightfield alone, without an engine.
class TerrainTest : public PhysicsTest {
 protected:
  const Vector3 origin{10, -2, 5};
  std::shared_ptr<Heightfield> heights = std::make_shared<Heightfield>(17, 13, 32.0f, 24.0f);
  TerrainCollider* terrain = nullptr;

  void SetUp() override {
    Random random(3);
    std::vector<float> h;
    for (int z = 0; z < heights->samplesZ(); ++z) {
      for (int x = 0; x < heights->samplesX(); ++x) {
        // With 17 by 13 samples over 32 by 24 units the spacing is 2, so the plateau covers local
        // x 12 to 20 and z 10 to 16. Heights are pushed row by row with x fastest, the order
        // SetHeights expects.
        const bool plateau = x >= 6 && x <= 10 && z >= 5 && z <= 8;
        h.push_back(plateau ? 2.5f : random.RangeFloat(0.0f, 6.0f));
      }
    }
    heights->SetHeights(std::move(h));
    GameObject* go = engine.CreateGameObject("terrain");
    go->transform().SetPosition(origin);
    go->set_tag("Terrain");
    terrain = go->AddComponent<TerrainCollider>();
    terrain->set_heightfield(heights);
  }
};

TEST_F(TerrainTest, RayDownLandsOnTheHeightTheDataGivesUnderThePoint) {
  Random random(11);
  for (int i = 0; i < 200; ++i) {
    // The highest surface is at most -2 + 6 = 4, so a start at y = 50 is above the terrain
    // everywhere.
    const Vector3 above{origin.x + random.RangeFloat(0.0f, 32.0f), 50.0f, origin.z + random.RangeFloat(0.0f, 24.0f)};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(above, Vector3::down(), hit)) << i << ": " << above.x << ", " << above.z;
    EXPECT_EQ(hit.collider, terrain);
    EXPECT_NEAR(hit.point.y, terrain->SampleHeight(above), 2e-3f) << above.x << ", " << above.z;
    // The normal lookup takes coordinates local to the grid, while SampleHeight above takes the
    // world point and returns a world height.
    const Vector3 n = heights->GetInterpolatedNormal(above.x - origin.x, above.z - origin.z);
    EXPECT_NEAR(Vector3::Dot(hit.normal, n), 1.0f, 1e-3f);
  }
  // At the samples themselves (the far edges a hair inside: Bullet lets a ray exactly on them slip past).
  for (int z = 0; z < heights->samplesZ(); z += 3) {
    // Strides of 4 and 3 land exactly on the last indices, 16 and 12, so the far edges are
    // covered.
    for (int x = 0; x < heights->samplesX(); x += 4) {
      const float insetX = x == heights->samplesX() - 1 ? 1e-3f : 0.0f;
      const float insetZ = z == heights->samplesZ() - 1 ? 1e-3f : 0.0f;
      const Vector3 above{origin.x + x * heights->spacingX() - insetX, 50.0f, origin.z + z * heights->spacingZ() - insetZ};
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(above, Vector3::down(), hit)) << "sample " << x << ", " << z;
      // Neighbouring samples differ by up to 6 over 2 units, a slope of 3, so an inset of 0.001
      // along one axis can shift the height by 0.003.
      EXPECT_NEAR(hit.point.y, origin.y + heights->GetHeight(x, z), 3e-3f) << "sample " << x << ", " << z;
    }
  }
}

TEST_F(TerrainTest, ABodyDroppedOnTheTerrainRestsOnItsSurface) {
  // Local (16, 13) is the middle of the plateau; on level ground the ball has no slope to roll
  // down. The surface is at -2 + 2.5 = 0.5, so its centre settles at y = 1 within the 3 simulated
  // seconds.
  const Vector3 plateau{origin.x + 16.0f, 10.0f, origin.z + 13.0f};
  GameObject* ball = Sphere("ball", plateau, 0.5f, true);
  Steps(150);
  EXPECT_NEAR(ball->transform().position().y, origin.y + 2.5f + 0.5f, 0.03f);
  EXPECT_LT(ball->GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f);
}

TEST_F(TerrainTest, EditedHeightsAreWhatCollides) {
  const Vector3 above{origin.x + 8 * heights->spacingX(), 50.0f, origin.z + 6 * heights->spacingZ()};
  // Sample (8, 6) is on the plateau, so the world height goes from 0.5 to 7. The collider is not
  // given the grid again and no step is run before the ray.
  heights->SetHeight(8, 6, 9.0f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(above, Vector3::down(), hit));
  EXPECT_NEAR(hit.point.y, origin.y + 9.0f, 2e-3f);
}

// The ray starts at y = -3, below the lowest possible surface at -2, and must cross the plateau
// from beneath to reach the lid.
TEST_F(TerrainTest, ARayFromUndergroundPassesOutOfTheTerrain) {
  Box("lid", {origin.x + 16, 20, origin.z + 12}, {4, 1, 4}, false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({origin.x + 16, origin.y - 1, origin.z + 12}, Vector3::up(), hit));
  EXPECT_EQ(hit.collider->name(), "lid");
}

TEST_F(TerrainTest, BoundsSpanTheGridAndItsHeights) {
  Bounds b = terrain->bounds();
  EXPECT_NEAR(b.min().x, origin.x, 1e-4f);
  EXPECT_NEAR(b.max().z, origin.z + 24.0f, 1e-4f);
  EXPECT_NEAR(b.max().y, origin.y + heights->maxHeight(), 1e-4f);
  EXPECT_NEAR(b.min().y, origin.y + heights->minHeight(), 1e-4f);
}

TEST(HeightfieldTest, BadSizesAndHeightsAreRejectedAndLoseNothing) {
  EXPECT_THROW(Heightfield(1, 5, 10, 10), std::invalid_argument);
  EXPECT_THROW(Heightfield(5, 5, 0, 10), std::invalid_argument);
  EXPECT_THROW(Heightfield(5, 5, 10, NAN), std::invalid_argument);
  // Three by two samples over 4 by 2 units: the first row is 0, 1, 2 and the second 3, 9, 5.
  Heightfield hf(3, 2, 4, 2);
  hf.SetHeights({0, 1, 2, 3, 9, 5});
  EXPECT_THROW(hf.SetHeights({1, 2, 3}), std::invalid_argument);
  EXPECT_THROW(hf.SetHeights({0, 1, 2, 3, 4, INFINITY}), std::invalid_argument);
  EXPECT_THROW(hf.GetHeight(3, 0), std::out_of_range);
  EXPECT_THROW(hf.SetHeight(0, -1, 1), std::out_of_range);
  EXPECT_EQ(hf.GetHeight(2, 1), 5.0f) << "rejected edits keep the old heights";
  EXPECT_EQ(hf.maxHeight(), 9.0f);
  // Row-major with x fastest, samples 2 apart; each cell is two triangles split along the
  // diagonal from (x + 1, z) to (x, z + 1).
  EXPECT_EQ(hf.GetHeight(1, 0), 1.0f);
  // The point is 0.75 across and 0.25 up the first cell. Starting from the corner height 0, the
  // weighted rises give 1.5.
  EXPECT_NEAR(hf.GetInterpolatedHeight(1.5f, 0.5f), 0.75f * 1 + 0.25f * 3, 1e-5f) << "lower triangle";
  // Here the height is measured down from the opposite corner, 9, giving 5.5.
  EXPECT_NEAR(hf.GetInterpolatedHeight(1.5f, 1.5f), 9 - 0.25f * 6 - 0.25f * 8, 1e-5f) << "upper triangle";
  EXPECT_NEAR(hf.GetInterpolatedHeight(-5.0f, 0.0f), 0.0f, 1e-5f) << "clamped to the edge";
}

}  // namespace
}  // namespace wk
