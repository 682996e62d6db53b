/*
 * Checks a triangle mesh before taking it and derives its world box from a cached local one.
 * set_mesh does the full pass over the vertices, so bounds() only has to transform eight corners.
 */
#include "platform/physics/mesh_collider.h"

#include <stdexcept>
#include <string>

#include "platform/scene/game_object.h"

namespace wk {

void MeshCollider::set_mesh(std::shared_ptr<const TriangleMesh> mesh) {
  Bounds local;
  if (mesh) {
    if (mesh->triangles.size() % 3 != 0) {
      throw std::invalid_argument("mesh for " + name() + " has " + std::to_string(mesh->triangles.size()) +
                                  " indices, not a multiple of 3");
    }
    const int count = static_cast<int>(mesh->vertices.size());
    for (int i : mesh->triangles) {
      if (i < 0 || i >= count) {
        throw std::invalid_argument("mesh for " + name() + " has index " + std::to_string(i) + " but " +
                                    std::to_string(count) + " vertices");
      }
    }
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
      if (!mesh->vertices[i].IsFinite()) throw std::invalid_argument("mesh for " + name() + " has a vertex that is not finite");
      if (i == 0) {
        // Starting from the first vertex keeps the local origin out of the box when the mesh lies
        // away from it.
        local = Bounds(mesh->vertices[0], Vector3::zero());
      } else {
        local.Encapsulate(mesh->vertices[i]);
      }
    }
  }
  // Reached only after the checks have passed, so a throw leaves the old mesh and its box
  // together.
  mesh_ = std::move(mesh);
  localBounds_ = local;
  MarkShapeChanged();
}

Bounds MeshCollider::bounds() const {
  Matrix4x4 m = transform().localToWorldMatrix();
  Vector3 lo = localBounds_.min() + center(), hi = localBounds_.max() + center();
  Bounds b(m.MultiplyPoint3x4(lo), Vector3::zero());
  // Bits of i pick the corner: 5 (binary 101) takes hi.x, lo.y, hi.z. Under rotation any corner
  // may be the extreme one.
  for (int i = 1; i < 8; ++i) {
    b.Encapsulate(m.MultiplyPoint3x4({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
  }
  return b;
}

}  // namespace wk
