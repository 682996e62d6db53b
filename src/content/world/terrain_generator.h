#pragma once
// The open world's terrain from a seed: rolling hills from layered value noise, lakes carved
// below the water level, a raised rim near the boundary walls, and flat pads where the scene
// places spawn points, lava and the cave.
#include <cstdint>
#include <vector>

#include "content/world/height_map.h"

namespace wk::content {

struct Lake {
  float x = 0, z = 0, radius = 0;
};

struct TerrainPlan {
  int resolution = 129;
  float size = 600.0f;
  float hillHeight = 18.0f;
  float waterLevel = 2.0f;
  float lakeDepth = 5.0f;
  float rimHeight = 25.0f;
  std::vector<Lake> lakes;
  std::vector<Lake> flats;  // areas levelled to their centre height (spawn pads, lava, cave)
};

HeightMap GenerateTerrain(const TerrainPlan& plan, uint32_t seed);

// Layered value noise in [0, 1] at a point, for a seed.
float LayeredNoise(float x, float z, uint32_t seed, int octaves);

}  // namespace wk::content
