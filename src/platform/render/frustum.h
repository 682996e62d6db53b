#pragma once
// The six planes of a camera's view volume, for culling boxes.
#include <array>

#include "platform/math/bounds.h"
#include "platform/math/matrix4x4.h"

namespace wk {

// Points p with Dot(normal, p) + distance >= 0 are on the inner side.
struct FrustumPlane {
  Vector3 normal;
  float distance = 0.0f;
  float SignedDistance(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
};

struct Frustum {
  std::array<FrustumPlane, 6> planes;  // left, right, bottom, top, near, far

  // From a projection * view matrix with clip depth -1..1.
  static Frustum FromMatrix(const Matrix4x4& viewProjection);
  bool Contains(Vector3 p) const;
  // Conservative: a box outside the volume but near a corner may still count as meeting it.
  bool Intersects(const Bounds& box) const;
};

}  // namespace wk
