/*
 * Walks the grid twice: first it adds one vertex per sample, row by row along x, then two
 * triangles per cell that name those vertices by number. Colours are gathered in vertex order,
 * because the mesh takes one per vertex or none.
 */
#include "platform/render/heightfield_mesh.h"

#include <algorithm>

#include "platform/render/mesh_builder.h"

namespace wk {

Vector3 HeightfieldVertexNormal(const Heightfield& field, int x, int z) {
  const int nx = field.samplesX(), nz = field.samplesZ();
  // Inside the grid the slope spans two spacings, at a border only one. Each axis needs at least
  // two samples, or the division is zero by zero.
  int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, nx - 1);
  int z0 = std::max(z - 1, 0), z1 = std::min(z + 1, nz - 1);
  float dx = (field.GetHeight(x1, z) - field.GetHeight(x0, z)) / (static_cast<float>(x1 - x0) * field.spacingX());
  float dz = (field.GetHeight(x, z1) - field.GetHeight(x, z0)) / (static_cast<float>(z1 - z0) * field.spacingZ());
  return Vector3{-dx, 1.0f, -dz}.normalized();
}

std::shared_ptr<Mesh> BuildHeightfieldMesh(const Heightfield& field, const HeightfieldColoring& coloring) {
  const int nx = field.samplesX(), nz = field.samplesZ();
  MeshBuilder b;
  std::vector<Color> colors;
  for (int z = 0; z < nz; ++z) {
    for (int x = 0; x < nx; ++x) {
      Vector3 p{static_cast<float>(x) * field.spacingX(), field.GetHeight(x, z), static_cast<float>(z) * field.spacingZ()};
      Vector3 n = HeightfieldVertexNormal(field, x, z);
      b.Vertex(p, n, {static_cast<float>(x) / static_cast<float>(nx - 1), static_cast<float>(z) / static_cast<float>(nz - 1)});
      if (coloring) colors.push_back(coloring(p, n));
    }
  }
  // Must follow the order the vertices were added in: with nx 5, sample (2, 1) is vertex 7.
  auto index = [nx](int x, int z) { return static_cast<uint32_t>(z * nx + x); };
  for (int z = 0; z + 1 < nz; ++z) {
    for (int x = 0; x + 1 < nx; ++x) {
      // Split along the diagonal from (x + 1, z) to (x, z + 1), as the heightfield's triangles are.
      b.TriangleFacing(index(x, z), index(x + 1, z), index(x, z + 1), Vector3::up());
      b.TriangleFacing(index(x + 1, z), index(x + 1, z + 1), index(x, z + 1), Vector3::up());
    }
  }
  if (coloring) b.SetColors(std::move(colors));
  return b.Build("Terrain");
}

}  // namespace wk
