/*
 * Sizes a sphere collider in world space from its local radius and the object's scale.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/scene/game_object.h"

namespace wk {

void SphereCollider::set_radius(float radius) {
  if (!std::isfinite(radius) || radius < 0) throw std::invalid_argument("sphere radius must be finite and not negative on " + name());
  radius_ = radius;
  MarkShapeChanged();
}

float SphereCollider::worldRadius() const {
  Vector3 s = transform().lossyScale();
  // Negative scales count by magnitude: radius 0.5 under scale (1, -3, 2) gives 1.5.
  return radius_ * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Bounds SphereCollider::bounds() const {
  float r = worldRadius();
  // Bounds takes a full size, hence the doubling.
  return Bounds(worldCenter(), Vector3{r, r, r} * 2.0f);
}

}  // namespace wk
