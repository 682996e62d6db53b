#pragma once
#include "platform/physics/collider.h"

namespace wk {

// A sphere around the collider's centre; scaled by the largest axis of the object's scale.
class SphereCollider final : public Collider {
 public:
  ColliderShape shape() const override { return ColliderShape::kSphere; }
  float radius() const { return radius_; }
  void set_radius(float radius);  // throws std::invalid_argument for a negative or non-finite radius
  // Radius in world units.
  float worldRadius() const;
  Bounds bounds() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace wk
