#include "platform/render/heightfield_mesh.h"

#include <stdexcept>

#include "platform/render/mesh_builder.h"

namespace wk {

std::shared_ptr<Mesh> BuildHeightfieldMesh(const Heightfield& field, const HeightfieldColoring& coloring) {
  if (std::string problem = field.Validate(); !problem.empty()) throw std::invalid_argument(problem);
  const int nx = field.resolutionX, nz = field.resolutionZ;
  MeshBuilder b;
  std::vector<Color> colors;
  for (int z = 0; z < nz; ++z) {
    for (int x = 0; x < nx; ++x) {
      Vector3 p{static_cast<float>(x) * field.cellSizeX(), field.At(x, z) * field.size.y, static_cast<float>(z) * field.cellSizeZ()};
      Vector3 n = field.SampleNormalAtVertex(x, z);
      b.Vertex(p, n, {static_cast<float>(x) / static_cast<float>(nx - 1), static_cast<float>(z) / static_cast<float>(nz - 1)});
      if (coloring) colors.push_back(coloring(p, n));
    }
  }
  auto index = [nx](int x, int z) { return static_cast<uint32_t>(z * nx + x); };
  for (int z = 0; z + 1 < nz; ++z) {
    for (int x = 0; x + 1 < nx; ++x) {
      // The diagonal from (x, z) to (x + 1, z + 1), as Heightfield::SampleHeight assumes.
      b.TriangleFacing(index(x, z), index(x + 1, z), index(x + 1, z + 1), Vector3::up());
      b.TriangleFacing(index(x, z), index(x + 1, z + 1), index(x, z + 1), Vector3::up());
    }
  }
  if (coloring) b.SetColors(std::move(colors));
  return b.Build("Terrain");
}

}  // namespace wk
