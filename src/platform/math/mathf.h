/*
 * Stateless scalar math, in which the interpolation helpers build on Clamp01 and the angle helpers
 * on Repeat.
 */
#pragma once
// Scalar helpers in the style game code expects (degrees, clamping, interpolation).
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wk {

struct Mathf {
  static constexpr float kPi = 3.14159265358979f;
  static constexpr float kDeg2Rad = kPi / 180.0f;
  static constexpr float kRad2Deg = 180.0f / kPi;
  static constexpr float kEpsilon = 1.17549435e-38f;
  static constexpr float kInfinity = INFINITY;

  // The upper bound is applied last, so hi wins if lo > hi; a NaN v passes through.
  static float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
  static int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Equal ends return 0 instead of dividing by zero. Reversed ends work: (10, 0, 2.5) gives 0.75.
  static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
  }
  // Shortest signed difference between two angles in degrees, in [-180, 180].
  static float DeltaAngle(float current, float target) {
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
  }
  // The result is not wrapped: going from 350 to 10 ends at 370.
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
  // Floor makes negative input wrap upwards, so Repeat(-30, 360) is 330. The clamp absorbs
  // rounding at the ends; length must be positive.
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds the second half back: t 7 with length 5 gives 5 - 2 = 3.
    return length - std::fabs(t - length);
  }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  static bool Approximately(float a, float b) {
    // The tolerance scales with the larger value, so a comparison with 0 is close to exact: 0 and
    // 1e-7 differ.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
  }
  // Integer results of float formulas truncate toward zero.
  static int TruncToInt(float v) { return static_cast<int>(v); }
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
  // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
  static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
};

}  // namespace wk
