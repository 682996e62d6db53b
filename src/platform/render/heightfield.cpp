/*
 * Reads heights and normals from a grid of samples. SampleHeight and SampleNormal both use Locate
 * to find the cell and the fraction inside it, then choose the cell's triangle by the same test,
 * so height and slope agree. They divide by the cell size and index the samples unchecked, so a
 * field must pass Validate first.
 */
#include "platform/render/heightfield.h"

#include <algorithm>
#include <cmath>

namespace wk {
namespace {
struct CellPoint {
  int x, z;
  float tx, tz;  // position inside the cell, 0..1
};

CellPoint Locate(const Heightfield& hf, float localX, float localZ) {
  float fx = std::clamp(localX / hf.cellSizeX(), 0.0f, static_cast<float>(hf.resolutionX - 1));
  float fz = std::clamp(localZ / hf.cellSizeZ(), 0.0f, static_cast<float>(hf.resolutionZ - 1));
  // The last sample belongs to the last cell: with 5 samples, position 4 gives cell 3 and fraction
  // 1, so reading x + 1 stays in range.
  int x = std::min(static_cast<int>(fx), hf.resolutionX - 2);
  int z = std::min(static_cast<int>(fz), hf.resolutionZ - 2);
  return {x, z, fx - static_cast<float>(x), fz - static_cast<float>(z)};
}
}  // namespace

std::string Heightfield::Validate() const {
  if (resolutionX < 2 || resolutionZ < 2) return "heightfield needs at least 2x2 samples";
  if (heights.size() != static_cast<size_t>(resolutionX) * static_cast<size_t>(resolutionZ)) {
    return "heightfield has " + std::to_string(heights.size()) + " heights for a " + std::to_string(resolutionX) + "x" +
           std::to_string(resolutionZ) + " grid";
  }
  // Negated comparisons refuse NaN as well.
  if (!(size.x > 0.0f) || !(size.z > 0.0f) || !std::isfinite(size.y)) return "heightfield size must be above 0";
  for (float h : heights) {
    if (!std::isfinite(h)) return "heightfield holds a height that is not a finite number";
  }
  return {};
}

float Heightfield::SampleHeight(float localX, float localZ) const {
  CellPoint c = Locate(*this, localX, localZ);
  float h00 = At(c.x, c.z), h10 = At(c.x + 1, c.z), h01 = At(c.x, c.z + 1), h11 = At(c.x + 1, c.z + 1);
  // With h00 0, h10 0.4, h11 0.8, tx 0.75 and tz 0.25 the first branch gives 0.3 + 0.1 = 0.4.
  float h = c.tx >= c.tz ? h00 + c.tx * (h10 - h00) + c.tz * (h11 - h10)   // triangle with (x + 1, z)
                         : h00 + c.tz * (h01 - h00) + c.tx * (h11 - h01);  // triangle with (x, z + 1)
  return h * size.y;
}

Vector3 Heightfield::SampleNormal(float localX, float localZ) const {
  CellPoint c = Locate(*this, localX, localZ);
  float h00 = At(c.x, c.z) * size.y, h10 = At(c.x + 1, c.z) * size.y;
  float h01 = At(c.x, c.z + 1) * size.y, h11 = At(c.x + 1, c.z + 1) * size.y;
  float dx, dz;  // slopes of the triangle's plane
  if (c.tx >= c.tz) {
    dx = (h10 - h00) / cellSizeX();
    dz = (h11 - h10) / cellSizeZ();
  } else {
    dx = (h11 - h01) / cellSizeX();
    dz = (h01 - h00) / cellSizeZ();
  }
  return Vector3{-dx, 1.0f, -dz}.normalized();
}

Vector3 Heightfield::SampleNormalAtVertex(int x, int z) const {
  // At a border the sample stands in for its missing neighbour, and the divisor shrinks from two
  // cells to one.
  int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, resolutionX - 1);
  int z0 = std::max(z - 1, 0), z1 = std::min(z + 1, resolutionZ - 1);
  float dx = (At(x1, z) - At(x0, z)) * size.y / (static_cast<float>(x1 - x0) * cellSizeX());
  float dz = (At(x, z1) - At(x, z0)) * size.y / (static_cast<float>(z1 - z0) * cellSizeZ());
  return Vector3{-dx, 1.0f, -dz}.normalized();
}

}  // namespace wk
