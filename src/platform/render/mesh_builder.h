#pragma once
// Collects vertices and triangles for the mesh builders (primitives, heightfields). Each
// triangle is wound clockwise as seen from the side its vertex normals point to, so builders
// only have to get positions and normals right.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/mesh.h"

namespace wk {

class MeshBuilder {
 public:
  uint32_t Vertex(Vector3 position, Vector3 normal, Vector2 uv);
  void Triangle(uint32_t a, uint32_t b, uint32_t c);
  // Wound to face `side` whatever the vertex normals say (a heightfield always faces up).
  void TriangleFacing(uint32_t a, uint32_t b, uint32_t c, Vector3 side);
  // Two triangles a-b-c and a-c-d.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  void SetColors(std::vector<Color> colors) { colors_ = std::move(colors); }
  const std::vector<Vector3>& positions() const { return positions_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  std::shared_ptr<Mesh> Build(std::string name);

 private:
  std::vector<Vector3> positions_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uvs_;
  std::vector<Color> colors_;
  std::vector<uint32_t> indices_;
};

}  // namespace wk
