/*
 * Stores a box as centre and half size and works out its corners on demand; the tests and the
 * growing all go through those corners.
 */
#pragma once
#include "platform/math/vector3.h"

namespace wk {

// Axis-aligned box given by centre and extents (half size).
struct Bounds {
  Vector3 center;
  Vector3 extents;

  Bounds() = default;
  // Takes the full size, not the extents: 4 along an axis is stored as 2.
  Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  bool Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  bool Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    // Inclusive comparisons, so boxes that merely touch intersect.
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
  }
  void Encapsulate(Vector3 p) {
    Vector3 lo = Vector3::Min(min(), p), hi = Vector3::Max(max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  void Encapsulate(const Bounds& b) {
    // Two opposite corners suffice because both boxes are axis-aligned.
    Encapsulate(b.min());
    Encapsulate(b.max());
  }
  // Clamps per axis; a point inside comes back unchanged.
  Vector3 ClosestPoint(Vector3 p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }
};

}  // namespace wk
