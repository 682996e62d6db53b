/*
 * Gathers vertices, settles each triangle's winding as it is added and hands the lot to a new
 * mesh. Vertices must be added before the triangles that name them, since winding is worked out
 * from stored positions.
 */
#include "platform/render/mesh_builder.h"

namespace wk {

uint32_t MeshBuilder::Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
  positions_.push_back(position);
  normals_.push_back(normal.normalized());
  uvs_.push_back(uv);
  return static_cast<uint32_t>(positions_.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  TriangleFacing(a, b, c, normals_[a] + normals_[b] + normals_[c]);
}

void MeshBuilder::TriangleFacing(uint32_t a, uint32_t b, uint32_t c, Vector3 side) {
  Vector3 face = Vector3::Cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
  // Swapping two corners turns the front to the other side; a zero product keeps the given order.
  if (Vector3::Dot(face, side) < 0.0f) std::swap(b, c);
  indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  Triangle(a, b, c);
  Triangle(a, c, d);
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  // Positions first: the mesh checks everything after them against their count.
  mesh->SetPositions(std::move(positions_));
  mesh->SetNormals(std::move(normals_));
  mesh->SetUVs(std::move(uvs_));
  if (!colors_.empty()) mesh->SetColors(std::move(colors_));
  mesh->SetIndices(std::move(indices_));
  return mesh;
}

}  // namespace wk
