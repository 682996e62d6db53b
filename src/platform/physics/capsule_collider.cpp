/*
 * Works out a capsule's world-space size and box from a local radius, height and axis. Setters
 * reject bad values before storing them, then call MarkShapeChanged so that the physics world
 * hears of the new shape. Scale and pose are read from the transform at each call.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/scene/game_object.h"

namespace wk {

void CapsuleCollider::set_radius(float radius) {
  if (!std::isfinite(radius) || radius < 0) throw std::invalid_argument("capsule radius must be finite and not negative on " + name());
  radius_ = radius;
  MarkShapeChanged();
}

void CapsuleCollider::set_height(float height) {
  if (!std::isfinite(height) || height < 0) throw std::invalid_argument("capsule height must be finite and not negative on " + name());
  height_ = height;
  MarkShapeChanged();
}

void CapsuleCollider::set_direction(int axis) {
  if (axis < 0 || axis > 2) throw std::invalid_argument("capsule direction must be 0 (X), 1 (Y) or 2 (Z) on " + name());
  direction_ = axis;
  MarkShapeChanged();
}

float CapsuleCollider::worldRadius() const {
  Vector3 s = transform().lossyScale();
  s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  float across = direction_ == 0 ? std::max(s.y, s.z) : direction_ == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  return radius_ * across;
}

float CapsuleCollider::worldHeight() const { return height_ * std::fabs(transform().lossyScale()[direction_]); }

Bounds CapsuleCollider::bounds() const {
  float r = worldRadius();
  // Distance from the centre to each cap's centre: radius 0.5 and height 2 at scale 1 give 1 - 0.5
  // = 0.5. A height of 0.8 would give -0.1, clamped to 0, which leaves a sphere's box.
  float half = std::max(0.0f, worldHeight() * 0.5f - r);
  Vector3 axis;
  axis[direction_] = 1.0f;
  Vector3 tip = transform().rotation() * axis * half;
  Vector3 c = worldCenter();
  Bounds b(c + tip, Vector3{r, r, r} * 2.0f);
  b.Encapsulate(Bounds(c - tip, Vector3{r, r, r} * 2.0f));
  return b;
}

}  // namespace wk
