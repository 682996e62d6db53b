#pragma once
// Draws the MeshFilter's mesh of its object with its materials (one per sub-mesh slot; the
// first is used for the whole mesh, the others are kept for code that sets textures by slot).
//
// Visibility: after LateUpdate the VisibilitySystem marks the renderer visible when it is
// enabled, its object is active, a main camera exists and bounds() meets that camera's view
// frustum. Changes raise OnBecameVisible / OnBecameInvisible on every behaviour of the object
// (disabled ones too, as contact callbacks do), but never on an inactive object.
#include <memory>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace wk {

class MeshFilter;
class VisibilitySystem;

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Material> m) { materials_.push_back(std::move(m)); }

  bool castShadows = true;
  bool receiveShadows = true;

  const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
  void SetMaterials(std::vector<std::shared_ptr<Material>> m) { materials_ = std::move(m); }
  // The first material, or null.
  Material* material() const { return materials_.empty() ? nullptr : materials_.front().get(); }
  const std::shared_ptr<Material>& sharedMaterial() const;
  void SetMaterial(std::shared_ptr<Material> m);
  // The material in `slot`, or null past the last slot.
  Material* materialAt(size_t slot) const;
  // Puts a material in `slot`, growing the list with empty slots as needed.
  void SetMaterialAt(size_t slot, std::shared_ptr<Material> m);
  // The material in `slot` made this renderer's own, to change one object's look alone (a cub's
  // skin or tattoo): a copy the first time, kept in the slot, so every other renderer holding
  // the original keeps it unchanged; the same copy on later calls. Null for an empty slot or
  // one past the last.
  Material* InstanceMaterial(size_t slot = 0);

  // The mesh of the MeshFilter on this object, or null.
  Mesh* mesh() const;
  // World-space box around the transformed mesh; a point at the object's position without one.
  // Kept until the transform, the mesh or the object's components change.
  Bounds bounds() const;
  // The world box around `mesh` placed by `t` (a point at its position without a mesh).
  static Bounds WorldBoundsOf(const Mesh* mesh, const Transform& t);

  bool isVisible() const { return visible_; }

 protected:
  // The visibility pass keeps a record of every renderer that may be seen.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class VisibilitySystem;
  const MeshFilter* Filter() const;

  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<std::shared_ptr<Material>> copies_;  // made by InstanceMaterial
  bool visible_ = false;
  VisibilitySystem* visibility_ = nullptr;  // holding its record at visibilityIndex_
  size_t visibilityIndex_ = 0;
  // The filter found for the object's components as they were at filterVersion_.
  mutable const MeshFilter* filter_ = nullptr;
  mutable uint64_t filterVersion_ = ~0ull;
  // bounds() as worked out for this transform stamp and mesh.
  mutable Bounds bounds_;
  mutable uint64_t boundsStamp_ = 0;
  mutable const Mesh* boundsMesh_ = nullptr;
  mutable uint64_t boundsMeshVersion_ = 0;
};

}  // namespace wk
