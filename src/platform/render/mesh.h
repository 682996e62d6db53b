#pragma once
// A triangle mesh asset: vertex streams, a triangle list and local bounds. Triangles wind
// clockwise when seen from their front side (left-handed coordinates), so a triangle's front
// normal is Cross(b - a, c - a). Every edit bumps version() so the renderer re-uploads it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/color.h"

namespace wk {

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh");

  const std::string& name() const { return name_; }
  uint64_t id() const { return id_; }        // unique for the process, for caches keyed by mesh
  uint64_t version() const { return version_; }

  const std::vector<Vector3>& positions() const { return positions_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uvs() const { return uvs_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  int vertexCount() const { return static_cast<int>(positions_.size()); }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
  // Bounds of the positions in the mesh's own space.
  const Bounds& bounds() const { return bounds_; }

  // Streams other than positions are either empty or one entry per vertex.
  void SetPositions(std::vector<Vector3> p);
  void SetNormals(std::vector<Vector3> n);
  void SetUVs(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> c);
  // Throws std::invalid_argument for a count that is not a multiple of 3 or an index out of range.
  void SetIndices(std::vector<uint32_t> indices);
  // Area-weighted vertex normals from the triangles.
  void RecalculateNormals();
  void RecalculateBounds();

 private:
  std::string name_;
  uint64_t id_;
  uint64_t version_ = 1;
  std::vector<Vector3> positions_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uvs_;
  std::vector<Color> colors_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
};

}  // namespace wk
