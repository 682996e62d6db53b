/*
 * Places a shared heightfield in the world by translation alone, for height lookups and bounds.
 */
#include "platform/physics/terrain_collider.h"

#include "platform/scene/game_object.h"

namespace wk {

void TerrainCollider::set_heightfield(std::shared_ptr<const Heightfield> heightfield) {
  heightfield_ = std::move(heightfield);
  MarkShapeChanged();
}

float TerrainCollider::SampleHeight(Vector3 worldPosition) const {
  Vector3 origin = transform().position() + center();
  if (!heightfield_) return origin.y;
  // The lookup is relative to the grid's first corner, so the origin is subtracted going in and
  // its height added back.
  return origin.y + heightfield_->GetInterpolatedHeight(worldPosition.x - origin.x, worldPosition.z - origin.z);
}

Bounds TerrainCollider::bounds() const {
  Vector3 origin = transform().position() + center();
  if (!heightfield_) return Bounds(origin, Vector3::zero());
  // Starts as a point at the lowest corner, then grows to the opposite, highest one.
  Bounds b(origin + Vector3{0, heightfield_->minHeight(), 0}, Vector3::zero());
  b.Encapsulate(origin + Vector3{heightfield_->sizeX(), heightfield_->maxHeight(), heightfield_->sizeZ()});
  return b;
}

}  // namespace wk
