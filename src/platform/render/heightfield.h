#pragma once
// A terrain height grid. Local origin at the first sample's corner; the grid spans `size.x`
// along +X and `size.z` along +Z, and a height sample h (normally 0..1) stands at h * size.y.
// Each cell is split along its diagonal from (x, z) to (x + 1, z + 1), the same split the
// terrain mesh uses, so SampleHeight is exactly the height of the drawn surface.
#include <string>
#include <vector>

#include "platform/math/vector3.h"

namespace wk {

struct Heightfield {
  int resolutionX = 0;  // samples along X (at least 2)
  int resolutionZ = 0;  // samples along Z (at least 2)
  std::vector<float> heights;  // resolutionX * resolutionZ, row by row along X: heights[z * resolutionX + x]
  Vector3 size{100, 10, 100};

  // Empty when usable, otherwise what is wrong.
  std::string Validate() const;
  float At(int x, int z) const { return heights[static_cast<size_t>(z) * resolutionX + x]; }
  float cellSizeX() const { return size.x / static_cast<float>(resolutionX - 1); }
  float cellSizeZ() const { return size.z / static_cast<float>(resolutionZ - 1); }
  // Local height of the surface at local (x, z); points outside the grid take the nearest edge.
  float SampleHeight(float localX, float localZ) const;
  // Upward unit normal of the surface's triangle at local (x, z).
  Vector3 SampleNormal(float localX, float localZ) const;
  // Smooth normal at a grid sample from its neighbours (used for vertex normals).
  Vector3 SampleNormalAtVertex(int x, int z) const;
};

}  // namespace wk
