#include "platform/render/frustum.h"

#include <cmath>

namespace wk {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
  // Each plane is the last row of the matrix plus or minus one of the others.
  auto row = [&m](int r) { return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
  const auto w = row(3);
  Frustum f;
  int i = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const auto a = row(axis);
    for (float sign : {1.0f, -1.0f}) {
      Vector3 n{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
      float d = w[3] + sign * a[3];
      float len = n.magnitude();
      if (len > 0.0f) {
        n /= len;
        d /= len;
      }
      f.planes[i++] = {n, d};
    }
  }
  return f;
}

bool Frustum::Contains(Vector3 p) const {
  for (const FrustumPlane& plane : planes) {
    if (plane.SignedDistance(p) < 0.0f) return false;
  }
  return true;
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const FrustumPlane& plane : planes) {
    // The box corner furthest along the plane's normal lies this far from its centre.
    const Vector3& n = plane.normal;
    const float reach = std::fabs(n.x) * box.extents.x + std::fabs(n.y) * box.extents.y + std::fabs(n.z) * box.extents.z;
    if (plane.SignedDistance(box.center) + reach < 0.0f) return false;
  }
  return true;
}

}  // namespace wk
