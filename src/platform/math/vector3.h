/*
 * A plain value type for points, directions and scales, passed by copy and built on component-wise
 * operators. Lengths, distances and steps go through magnitude(), while the squared form avoids
 * the root in comparisons. Helpers that divide by a length handle a near-zero one first, returning
 * zero or an input unchanged, so callers must check for that where a direction is required.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace wk {

// Left-handed, Y up, +Z forward.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Gives the zero vector for lengths up to 1e-5, so the result is not always of unit length;
  // LookRotation and AngleAxis test for this.
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // In these axes up x forward is right; swapping the arguments flips the sign.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
  }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // Returning target itself lands exactly, without rounding drift or overshoot. The zero test
    // matters when maxDelta is negative, which otherwise moves away from the target.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
    float n2 = normal.sqrMagnitude();
    if (n2 < 1e-12f) return v;
    // Dividing by the squared length lets normal have any length: (3, 4, 0) with normal (0, 2, 0)
    // loses 8 / 4 * 2 = 4 in y, leaving (3, 0, 0).
    return v - normal * (Dot(v, normal) / n2);
  }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float m = v.magnitude();
    // Shortens but never lengthens for a non-negative limit: (6, 8, 0) limited to 5 becomes (3, 4,
    // 0).
    return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
  }
  // Unsigned angle between two vectors in degrees.
  static float Angle(Vector3 a, Vector3 b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    // A zero vector has no direction, so the angle is reported as 0.
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    float c = std::clamp(Dot(a, b) / d, -1.0f, 1.0f);
    return std::acos(c) * 57.29578f;
  }
  static Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
  static Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  // Compares components exactly, with no tolerance, so computed positions are better compared by
  // distance.
  constexpr bool operator==(const Vector3&) const = default;
  // Index 0 is x and 1 is y; other values select z.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace wk
