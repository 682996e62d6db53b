/*
 * Rejects invalid box sizes before storing them, and builds world bounds around the eight
 * transformed corners.
 */
#include "platform/physics/box_collider.h"

#include <stdexcept>

#include "platform/scene/game_object.h"

namespace wk {

void BoxCollider::set_size(Vector3 size) {
  // Zero edges pass; NaN would slip through the sign tests alone.
  if (!size.IsFinite() || size.x < 0 || size.y < 0 || size.z < 0) {
    throw std::invalid_argument("box size must be finite and not negative on " + name());
  }
  size_ = size;
  MarkShapeChanged();
}

Bounds BoxCollider::bounds() const {
  Matrix4x4 m = transform().localToWorldMatrix();
  Vector3 h = size_ * 0.5f;
  Bounds b(m.MultiplyPoint3x4(center()), Vector3::zero());
  for (int i = 0; i < 8; ++i) {
    // Bits of i pick the signs: i = 5 gives (+h.x, -h.y, +h.z).
    Vector3 corner{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
    b.Encapsulate(m.MultiplyPoint3x4(center() + corner));
  }
  return b;
}

}  // namespace wk
