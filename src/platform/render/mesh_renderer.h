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
  Bounds bounds() const;

  bool isVisible() const { return visible_; }

 private:
  friend class VisibilitySystem;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<std::shared_ptr<Material>> copies_;  // made by InstanceMaterial
  bool visible_ = false;
};

}  // namespace wk
