#pragma once
// A static triangle mesh. It collides with boxes, spheres and capsules but not with other mesh or
// terrain colliders; it is meant for level geometry that does not move on its own.
#include <memory>

#include "platform/physics/collider.h"
#include "platform/physics/triangle_mesh.h"

namespace wk {

class MeshCollider final : public Collider {
 public:
  ColliderShape shape() const override { return ColliderShape::kMesh; }
  const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
  // Throws std::invalid_argument (keeping the previous mesh) when the index count is not a
  // multiple of 3, an index is out of range, or a vertex is not finite. None clears the mesh.
  void set_mesh(std::shared_ptr<const TriangleMesh> mesh);
  Bounds bounds() const override;

 private:
  std::shared_ptr<const TriangleMesh> mesh_;
  Bounds localBounds_;
};

}  // namespace wk
