#pragma once
#include "platform/physics/collider.h"

namespace wk {

// A capsule around the collider's centre along local X (0), Y (1) or Z (2). `height` is the full
// length including both caps; a height below twice the radius gives a sphere.
class CapsuleCollider final : public Collider {
 public:
  ColliderShape shape() const override { return ColliderShape::kCapsule; }
  float radius() const { return radius_; }
  void set_radius(float radius);  // throws std::invalid_argument for a negative or non-finite value
  float height() const { return height_; }
  void set_height(float height);  // throws std::invalid_argument for a negative or non-finite value
  int direction() const { return direction_; }
  void set_direction(int axis);   // throws std::invalid_argument outside 0..2
  // Radius and full height in world units (radius by the larger of the two cross axes' scale).
  float worldRadius() const;
  float worldHeight() const;
  Bounds bounds() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace wk
