/*
 * Reads a terrain grid at any world point, shifting centred coordinates by half the size to reach
 * grid indices.
 */
#include "content/world/height_map.h"

#include <algorithm>
#include <cmath>

namespace wk::content {

Vector3 HeightMap::SamplePosition(int ix, int iz) const {
  float half = size * 0.5f;
  return {-half + ix * cell(), At(ix, iz), -half + iz * cell()};
}

bool HeightMap::Contains(float x, float z) const {
  float half = size * 0.5f;
  return x >= -half && x <= half && z >= -half && z <= half;
}

float HeightMap::HeightAt(float x, float z) const {
  float half = size * 0.5f;
  float fx = std::clamp((x + half) / cell(), 0.0f, static_cast<float>(resolution - 1));
  float fz = std::clamp((z + half) / cell(), 0.0f, static_cast<float>(resolution - 1));
  // Stops one short of the last sample so that x0 + 1 exists: with 129 samples the far edge gives
  // x0 = 127 and tx = 1.
  int x0 = std::min(static_cast<int>(fx), resolution - 2);
  int z0 = std::min(static_cast<int>(fz), resolution - 2);
  float tx = fx - x0, tz = fz - z0;
  float a = At(x0, z0) + (At(x0 + 1, z0) - At(x0, z0)) * tx;
  float b = At(x0, z0 + 1) + (At(x0 + 1, z0 + 1) - At(x0, z0 + 1)) * tx;
  return a + (b - a) * tz;
}

// Compares heights one cell to either side, then turns the gradient into an angle in degrees.
float HeightMap::SlopeAt(float x, float z) const {
  float d = cell();
  float dx = (HeightAt(x + d, z) - HeightAt(x - d, z)) / (2 * d);
  float dz = (HeightAt(x, z + d) - HeightAt(x, z - d)) / (2 * d);
  return std::atan(std::sqrt(dx * dx + dz * dz)) * 57.29578f;
}

}  // namespace wk::content
