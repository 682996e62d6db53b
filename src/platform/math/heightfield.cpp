/*
 * Builds, edits and samples a terrain grid held as one flat array. Both setters validate first,
 * then write, refresh the cached height range and raise the version, so the three agree once a
 * setter returns. Both interpolating queries use Locate to find a cell and the fractions inside
 * it, and must share one diagonal test to pick the same triangle.
 */
#include "platform/math/heightfield.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace wk {

Heightfield::Heightfield(int samplesX, int samplesZ, float sizeX, float sizeZ)
    : samplesX_(samplesX), samplesZ_(samplesZ), sizeX_(sizeX), sizeZ_(sizeZ) {
  if (samplesX < 2 || samplesZ < 2) throw std::invalid_argument("a heightfield needs at least 2 x 2 samples");
  // Written as !(size > 0) so that NaN, which fails the comparison, is rejected too.
  if (!(sizeX > 0.0f) || !(sizeZ > 0.0f) || !std::isfinite(sizeX) || !std::isfinite(sizeZ)) {
    throw std::invalid_argument("a heightfield needs a positive finite size");
  }
  heights_.assign(static_cast<size_t>(samplesX) * static_cast<size_t>(samplesZ), 0.0f);
}

float Heightfield::GetHeight(int x, int z) const {
  if (x < 0 || z < 0 || x >= samplesX_ || z >= samplesZ_) {
    throw std::out_of_range("heightfield sample (" + std::to_string(x) + ", " + std::to_string(z) + ") is off the grid");
  }
  return At(x, z);
}

void Heightfield::SetHeight(int x, int z, float height) {
  if (x < 0 || z < 0 || x >= samplesX_ || z >= samplesZ_) {
    throw std::out_of_range("heightfield sample (" + std::to_string(x) + ", " + std::to_string(z) + ") is off the grid");
  }
  if (!std::isfinite(height)) throw std::invalid_argument("a terrain height must be finite");
  heights_[static_cast<size_t>(z * samplesX_ + x)] = height;
  RefreshRange();
  ++version_;
}

void Heightfield::SetHeights(std::vector<float> heights) {
  if (heights.size() != heights_.size()) {
    throw std::invalid_argument("expected " + std::to_string(heights_.size()) + " heights, got " +
                                std::to_string(heights.size()));
  }
  // Checks the whole input before the move, so a throw leaves heights, range and version
  // untouched.
  for (float h : heights) {
    if (!std::isfinite(h)) throw std::invalid_argument("a terrain height must be finite");
  }
  heights_ = std::move(heights);
  RefreshRange();
  ++version_;
}

// Rescans the whole grid even after a single SetHeight, because the overwritten sample may have
// been the old extreme.
void Heightfield::RefreshRange() {
  auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
  minHeight_ = *lo;
  maxHeight_ = *hi;
}

Heightfield::Cell Heightfield::Locate(float localX, float localZ) const {
  float gx = std::clamp(localX / spacingX(), 0.0f, static_cast<float>(samplesX_ - 1));
  float gz = std::clamp(localZ / spacingZ(), 0.0f, static_cast<float>(samplesZ_ - 1));
  // The far edge counts as fraction 1 of the last cell, which keeps x + 1 on the grid: with 5
  // samples over 8 units, localX 8 gives gx 4, x 3, fx 1.
  int x = std::min(static_cast<int>(gx), samplesX_ - 2);
  int z = std::min(static_cast<int>(gz), samplesZ_ - 2);
  return {x, z, gx - static_cast<float>(x), gz - static_cast<float>(z)};
}

float Heightfield::GetInterpolatedHeight(float localX, float localZ) const {
  Cell c = Locate(localX, localZ);
  float h00 = At(c.x, c.z), h10 = At(c.x + 1, c.z), h01 = At(c.x, c.z + 1), h11 = At(c.x + 1, c.z + 1);
  // The diagonal joins (1, 0) and (0, 1); below it the triangle holds (0, 0), above it (1, 1).
  if (c.fx + c.fz <= 1.0f) return h00 + (h10 - h00) * c.fx + (h01 - h00) * c.fz;
  // Measured back from (1, 1): fx 0.75 and fz 0.5 weigh h01 by 0.25, h10 by 0.5 and h11 by 0.25.
  // On the diagonal both formulas give h10 * fx + h01 * fz, so the triangles meet without a step.
  return h11 + (h01 - h11) * (1.0f - c.fx) + (h10 - h11) * (1.0f - c.fz);
}

Vector3 Heightfield::GetInterpolatedNormal(float localX, float localZ) const {
  Cell c = Locate(localX, localZ);
  float h00 = At(c.x, c.z), h10 = At(c.x + 1, c.z), h01 = At(c.x, c.z + 1), h11 = At(c.x + 1, c.z + 1);
  float dhdx, dhdz;  // slopes of the triangle under the point, per world unit
  if (c.fx + c.fz <= 1.0f) {
    dhdx = (h10 - h00) / spacingX();
    dhdz = (h01 - h00) / spacingZ();
  } else {
    dhdx = (h11 - h01) / spacingX();
    dhdz = (h11 - h10) / spacingZ();
  }
  // A surface y = h(x, z) has the normal (-dh/dx, 1, -dh/dz), constant across each triangle.
  return Vector3{-dhdx, 1.0f, -dhdz}.normalized();
}

}  // namespace wk
