#pragma once
// A square grid of terrain heights over a square area centred on the origin.
#include <vector>

#include "platform/math/vector3.h"

namespace wk::content {

struct HeightMap {
  int resolution = 0;        // samples per side
  float size = 0.0f;         // world units per side
  std::vector<float> heights;  // row-major: z index * resolution + x index

  float cell() const { return size / static_cast<float>(resolution - 1); }
  float At(int ix, int iz) const { return heights[static_cast<size_t>(iz * resolution + ix)]; }
  float& At(int ix, int iz) { return heights[static_cast<size_t>(iz * resolution + ix)]; }
  // World position of a sample.
  Vector3 SamplePosition(int ix, int iz) const;
  // Height under a world (x, z) by bilinear interpolation, clamped to the edges.
  float HeightAt(float x, float z) const;
  // Steepness in degrees at a world (x, z).
  float SlopeAt(float x, float z) const;
  bool Contains(float x, float z) const;
};

}  // namespace wk::content
