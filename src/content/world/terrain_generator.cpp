/*
 * Computes a height grid from a plan and a seed. Hashed lattice values are blended into smooth
 * noise, and several octaves of it make the hills. Each sample then gets its lakes and rim, and
 * the pads are levelled in a second pass, since they need the finished height at their centre.
 * Nothing is kept between calls, so equal input gives equal terrain.
 */
#include "content/world/terrain_generator.h"

#include <algorithm>
#include <cmath>

namespace wk::content {
namespace {

uint32_t Hash(int x, int z, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(z) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

// Takes 24 bits, which a float holds exactly, and divides by their maximum, so both 0 and 1 can
// occur.
float Lattice(int x, int z, uint32_t seed) { return static_cast<float>(Hash(x, z, seed) & 0xFFFFFF) / 16777215.0f; }

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

float ValueNoise(float x, float z, uint32_t seed) {
  // Floor, not a plain cast: -0.5 must fall in cell -1 with a fraction of 0.5.
  int x0 = static_cast<int>(std::floor(x)), z0 = static_cast<int>(std::floor(z));
  float tx = Smooth(x - x0), tz = Smooth(z - z0);
  float a = Lattice(x0, z0, seed) + (Lattice(x0 + 1, z0, seed) - Lattice(x0, z0, seed)) * tx;
  float b = Lattice(x0, z0 + 1, seed) + (Lattice(x0 + 1, z0 + 1, seed) - Lattice(x0, z0 + 1, seed)) * tx;
  return a + (b - a) * tz;
}

}  // namespace

float LayeredNoise(float x, float z, uint32_t seed, int octaves) {
  float sum = 0.0f, amp = 1.0f, norm = 0.0f, freq = 1.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x * freq, z * freq, seed + static_cast<uint32_t>(i) * 101u) * amp;
    norm += amp;
    amp *= 0.5f;
    freq *= 2.0f;
  }
  // Dividing by the summed weights (1.875 for four octaves) keeps the result in 0 to 1. At least
  // one octave is needed.
  return sum / norm;
}

HeightMap GenerateTerrain(const TerrainPlan& plan, uint32_t seed) {
  HeightMap map;
  map.resolution = plan.resolution;
  map.size = plan.size;
  map.heights.assign(static_cast<size_t>(plan.resolution * plan.resolution), 0.0f);
  const float half = plan.size * 0.5f;
  for (int iz = 0; iz < plan.resolution; ++iz) {
    for (int ix = 0; ix < plan.resolution; ++ix) {
      Vector3 p = map.SamplePosition(ix, iz);
      // Before lakes the ground starts 1.5 above the water, so hills alone never make a pool.
      float h = plan.waterLevel + 1.5f + LayeredNoise(p.x / 90.0f, p.z / 90.0f, seed, 4) * plan.hillHeight;
      // Lakes: a smooth bowl below the water level.
      for (const Lake& lake : plan.lakes) {
        float d = std::hypot(p.x - lake.x, p.z - lake.z) / lake.radius;
        if (d < 1.3f) {
          float t = Smooth(std::clamp((1.3f - d) / 1.3f, 0.0f, 1.0f));
          float bottom = plan.waterLevel - plan.lakeDepth;
          // The factor 1.6 flattens the middle of the bowl. Half way out, at d = 0.65, t is 0.5
          // and the ground drops 80% towards the bottom.
          h = h + (bottom - h) * std::min(1.0f, t * 1.6f);
        }
      }
      // Rim: hills rise towards the boundary walls.
      float edge = std::max(std::fabs(p.x), std::fabs(p.z)) / half;
      if (edge > 0.85f) h += Smooth((edge - 0.85f) / 0.15f) * plan.rimHeight;
      map.At(ix, iz) = h;
    }
  }
  // Flat pads keep the ground even where the scene places things.
  for (const Lake& pad : plan.flats) {
    // Read before the loop, which changes the very samples this height comes from.
    float centre = map.HeightAt(pad.x, pad.z);
    for (int iz = 0; iz < plan.resolution; ++iz) {
      for (int ix = 0; ix < plan.resolution; ++ix) {
        Vector3 p = map.SamplePosition(ix, iz);
        float d = std::hypot(p.x - pad.x, p.z - pad.z) / pad.radius;
        if (d < 1.5f) {
          // Fully level up to half the radius, half blended at the radius, untouched from 1.5
          // radii.
          float t = Smooth(std::clamp(1.5f - d, 0.0f, 1.0f));
          map.At(ix, iz) += (centre - map.At(ix, iz)) * t;
        }
      }
    }
  }
  return map;
}

}  // namespace wk::content
