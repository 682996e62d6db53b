#pragma once
// Terrain over a Heightfield. The grid's first corner sits at the object's position; the terrain
// does not rotate or scale with the object. Edits of the heightfield are picked up by the next step.
#include <memory>

#include "platform/physics/collider.h"
#include "platform/math/heightfield.h"

namespace wk {

class TerrainCollider final : public Collider {
 public:
  ColliderShape shape() const override { return ColliderShape::kTerrain; }
  const std::shared_ptr<const Heightfield>& heightfield() const { return heightfield_; }
  void set_heightfield(std::shared_ptr<const Heightfield> heightfield);
  // World height of the terrain surface under `worldPosition` (clamped to the grid's edge);
  // the object's height when there is no heightfield.
  float SampleHeight(Vector3 worldPosition) const;
  Bounds bounds() const override;

 private:
  std::shared_ptr<const Heightfield> heightfield_;
};

}  // namespace wk
