/*
 * Generates small terrains from a plan and a seed and checks that they repeat for a seed, respect
 * lakes and flat pads, and read smoothly between samples.
 */
#include "content/world/terrain_generator.h"

#include <gtest/gtest.h>

namespace wk::content {
namespace {

TerrainPlan SmallPlan() {
  TerrainPlan plan;
  plan.resolution = 65;
  plan.size = 300.0f;
  plan.lakes = {{50, 40, 30}};
  plan.flats = {{-60, -60, 10}};
  return plan;
}

TEST(TerrainGeneratorTest, SameSeedSameTerrainOtherSeedOther) {
  HeightMap a = GenerateTerrain(SmallPlan(), 7), b = GenerateTerrain(SmallPlan(), 7), c = GenerateTerrain(SmallPlan(), 8);
  EXPECT_EQ(a.heights, b.heights);
  EXPECT_NE(a.heights, c.heights);
}

TEST(TerrainGeneratorTest, LakesSinkBelowWaterAndLandStaysAbove) {
  TerrainPlan plan = SmallPlan();
  HeightMap map = GenerateTerrain(plan, 3);
  EXPECT_LT(map.HeightAt(50, 40), plan.waterLevel - 1.0f);
  EXPECT_GT(map.HeightAt(-60, -60), plan.waterLevel);
  EXPECT_LT(map.SlopeAt(-60, -60), 5.0f) << "spawn pads are flat";
}

TEST(TerrainGeneratorTest, HeightAtInterpolatesBetweenSamples) {
  HeightMap map;
  map.resolution = 2;
  map.size = 10.0f;
  // Two samples a side over 10 units centred on the origin: x = -5 reads the first column, x = 0
  // lies halfway and gives 5, and x = 99 is held at the last column, 10.
  map.heights = {0, 10, 0, 10};
  EXPECT_FLOAT_EQ(map.HeightAt(-5, 0), 0.0f);
  EXPECT_FLOAT_EQ(map.HeightAt(0, 0), 5.0f);
  EXPECT_FLOAT_EQ(map.HeightAt(99, 0), 10.0f) << "clamped to the edge";
}

}  // namespace
}  // namespace wk::content
