#pragma once
#include "platform/physics/collider.h"

namespace wk {

// A box of `size` (full edge lengths, local space) around the collider's centre.
class BoxCollider final : public Collider {
 public:
  ColliderShape shape() const override { return ColliderShape::kBox; }
  Vector3 size() const { return size_; }
  void set_size(Vector3 size);  // throws std::invalid_argument for a negative or non-finite edge
  Bounds bounds() const override;

 private:
  Vector3 size_ = Vector3::one();
};

}  // namespace wk
