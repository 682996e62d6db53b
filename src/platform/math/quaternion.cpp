/*
 * Builds, blends and applies rotations stored as quaternions, converting to and from degrees at
 * the edges. Constructors reduce to AngleAxis or to FromBasis, and degenerate input such as a zero
 * axis ends as identity instead of NaN. Blending and measuring treat q and -q as the same
 * rotation. Applying a rotation and reading its Euler angles both assume unit length, which is why
 * computed results are normalized.
 */
#include "platform/math/quaternion.h"

#include <algorithm>
#include <cmath>

namespace wk {
namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
constexpr float kRad2Deg = 180.0f / 3.14159265358979f;

float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // Adding 360 to a tiny negative value can round to exactly 360, which this turns into 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

// Needs perpendicular unit axes. Each branch solves for a component that is large in its case and
// divides by s, four times that component, which keeps s away from zero. A half turn about Y has
// trace -1 and m11 = 1, so s is 4 and y is 1.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 fwd) {
  // Columns are the rotated axes; standard matrix-to-quaternion conversion.
  float m00 = right.x, m01 = up.x, m02 = fwd.x;
  float m10 = right.y, m11 = up.y, m12 = fwd.y;
  float m20 = right.z, m21 = up.z, m22 = fwd.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}
}  // namespace

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  Vector3 n = axis.normalized();
  // normalized() returns zero for lengths up to 1e-5, so such axes mean no rotation.
  if (n.sqrMagnitude() == 0.0f) return identity();
  float h = deg * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // Roll about Z applies first, then pitch about X, then yaw about Y. eulerAngles takes apart this
  // same order, so the two must change together.
  return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
         AngleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  // The limit is the square of the 1e-5 cut-off in normalized(), below which r would collapse to
  // zero. A zero up vector lands here too.
  if (r.sqrMagnitude() < 1e-10f) {
    // Forward parallel to up: pick any perpendicular right vector.
    r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::forward(), f);
  }
  r = r.normalized();
  // Recomputed because the given up need not be perpendicular to forward.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized();
  Vector3 b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity();
  // Opposite vectors have no usable cross product, so any perpendicular axis serves for the half
  // turn; the second choice covers a lying along X.
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin(angle) and w is 1 + cos(angle), which normalize to the
  // half-angle form. Right to up gives (0, 0, 1, 1), a quarter turn about Z. Zero input gives d =
  // 0 and c = 0, hence identity.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Negating b keeps its rotation but makes the blend take the shorter way round.
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float d = Dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Near d = 1 the sine below nears zero and the division loses precision. The limit covers
  // rotations less than about 3.6 degrees apart, where Lerp is nearly the same.
  if (d > 0.9995f) return Lerp(a, b, t);
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  // The dot product is the cosine of half the angle, hence the doubling. Differences under about
  // 0.16 degrees count as 0.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  // Avoids dividing by zero, and snaps to the target whatever maxDegrees is.
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = q v q^-1, expanded.
  Vector3 u{x, y, z};
  // For 90 degrees about up applied to forward, t is (1.41, 0, 0), the w term gives (1, 0, 1), and
  // the last cross product removes z, leaving right.
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Vector3 Quaternion::eulerAngles() const {
  // Rotation matrix entries needed for R = Ry * Rx * Rz.
  float r12 = 2.0f * (y * z - w * x);
  float sx = std::clamp(-r12, -1.0f, 1.0f);
  float ex, ey, ez;
  // Looking straight up or down, yaw and roll turn about the same axis and only their combination
  // is known. It all goes to yaw: Euler(90, 30, 10) reads back as (90, 20, 0).
  if (std::fabs(sx) > 0.99999f) {
    ex = sx > 0 ? 90.0f : -90.0f;
    float r00 = 1.0f - 2.0f * (y * y + z * z);
    float r20 = 2.0f * (x * z - w * y);
    ey = std::atan2(-r20, r00) * kRad2Deg;
    ez = 0.0f;
  } else {
    ex = std::asin(sx) * kRad2Deg;
    float r02 = 2.0f * (x * z + w * y);
    float r22 = 1.0f - 2.0f * (x * x + y * y);
    float r10 = 2.0f * (x * y + w * z);
    float r11 = 1.0f - 2.0f * (x * x + z * z);
    ey = std::atan2(r02, r22) * kRad2Deg;
    ez = std::atan2(r10, r11) * kRad2Deg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

}  // namespace wk
