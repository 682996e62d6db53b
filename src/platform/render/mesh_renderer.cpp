/*
 * Manages the material slots and works out the world box of the drawn mesh. Slots may share
 * materials with other renderers until InstanceMaterial puts a private copy in one. The box is
 * computed anew on every call, so it follows the transform without being refreshed.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/mesh_filter.h"
#include "platform/scene/game_object.h"

namespace wk {

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
  // The result is a reference, so the empty case needs a null pointer that outlives the call.
  static const std::shared_ptr<Material> none;
  return materials_.empty() ? none : materials_.front();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
  } else {
    materials_.front() = std::move(m);
  }
}

Material* MeshRenderer::materialAt(size_t slot) const {
  return slot < materials_.size() ? materials_[slot].get() : nullptr;
}

void MeshRenderer::SetMaterialAt(size_t slot, std::shared_ptr<Material> m) {
  if (slot >= materials_.size()) materials_.resize(slot + 1);
  materials_[slot] = std::move(m);
}

Material* MeshRenderer::InstanceMaterial(size_t slot) {
  if (slot >= materials_.size() || !materials_[slot]) return nullptr;
  std::shared_ptr<Material>& held = materials_[slot];
  // Being listed in copies_ marks a material as already private; a different one put in the slot
  // later is not listed, so it is copied in turn.
  if (std::find(copies_.begin(), copies_.end(), held) == copies_.end()) {
    held = std::make_shared<Material>(*held);
    copies_.push_back(held);
  }
  return held.get();
}

Mesh* MeshRenderer::mesh() const {
  MeshFilter* filter = GetComponent<MeshFilter>();
  return filter ? filter->mesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const Mesh* m = mesh();
  const Transform& t = transform();
  if (!m) return Bounds(t.position(), Vector3::zero());
  const Bounds& local = m->bounds();
  Matrix4x4 world = t.localToWorldMatrix();
  // The box around a transformed box: centre moves with the matrix, extents grow by |M|.
  Bounds out;
  out.center = world.MultiplyPoint3x4(local.center);
  for (int row = 0; row < 3; ++row) {
    // Absolute values keep opposite signs from cancelling: extents of 1 turned 45 degrees about y
    // give 0.71 + 0.71 = 1.41 along x.
    out.extents[row] = std::fabs(world.at(row, 0)) * local.extents.x + std::fabs(world.at(row, 1)) * local.extents.y +
                       std::fabs(world.at(row, 2)) * local.extents.z;
  }
  return out;
}

}  // namespace wk
