#pragma once
// Terrain heights on a regular grid: the data a TerrainCollider collides with and the renderer
// draws. Sample (x, z) lies at (x * spacingX, heights[z * samplesX + x], z * spacingZ) in the
// terrain's local space, whose origin is the grid's first corner. Each cell is split into two
// triangles along the diagonal from (x + 1, z) to (x, z + 1); interpolated heights and normals
// follow those triangles so that what is drawn, sampled and collided with agree.
#include <cstdint>
#include <vector>

#include "platform/math/vector3.h"

namespace wk {

class Heightfield {
 public:
  // Throws std::invalid_argument for fewer than 2 samples on an axis or a size that is not
  // positive and finite. Heights start at 0.
  Heightfield(int samplesX, int samplesZ, float sizeX, float sizeZ);

  int samplesX() const { return samplesX_; }
  int samplesZ() const { return samplesZ_; }
  float sizeX() const { return sizeX_; }
  float sizeZ() const { return sizeZ_; }
  float spacingX() const { return sizeX_ / static_cast<float>(samplesX_ - 1); }
  float spacingZ() const { return sizeZ_ / static_cast<float>(samplesZ_ - 1); }
  float minHeight() const { return minHeight_; }
  float maxHeight() const { return maxHeight_; }
  // Row-major, z outer: heights()[z * samplesX() + x].
  const std::vector<float>& heights() const { return heights_; }

  // Throws std::out_of_range outside the grid.
  float GetHeight(int x, int z) const;
  // Throws std::out_of_range outside the grid and std::invalid_argument for a non-finite height.
  void SetHeight(int x, int z, float height);
  // Replaces every height; throws std::invalid_argument (keeping the old heights) when the count
  // is not samplesX × samplesZ or a height is not finite.
  void SetHeights(std::vector<float> heights);

  // Height and upward unit normal at a point of the local XZ plane; points off the grid are
  // clamped to its edge.
  float GetInterpolatedHeight(float localX, float localZ) const;
  Vector3 GetInterpolatedNormal(float localX, float localZ) const;

  // Counts changes of the heights, so colliders and meshes built from them can follow.
  uint64_t version() const { return version_; }

 private:
  struct Cell {
    int x, z;
    float fx, fz;  // position inside the cell, 0..1
  };
  Cell Locate(float localX, float localZ) const;
  float At(int x, int z) const { return heights_[static_cast<size_t>(z * samplesX_ + x)]; }
  void RefreshRange();

  int samplesX_;
  int samplesZ_;
  float sizeX_;
  float sizeZ_;
  float minHeight_ = 0.0f;
  float maxHeight_ = 0.0f;
  std::vector<float> heights_;
  uint64_t version_ = 0;
};

}  // namespace wk
