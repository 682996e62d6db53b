#include "platform/ui/image_fill.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace wk {
namespace {

int Wrap(int origin, int n) { return ((origin % n) + n) % n; }

// A radial fill's pivot (fractions of the rect) and its sweep, in degrees counter-clockwise
// from +x: it starts at `start` and turns by `sign` (-1 clockwise) through `total` degrees.
struct Fan {
  Vector2 pivot;
  float start = 0.0f;
  float sign = 1.0f;
  float total = 360.0f;
};

Fan FanFor(FillMethod method, int origin, bool clockwise) {
  static constexpr Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  static constexpr Vector2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
  // The counter-clockwise start of the 90 and 180 fans: their arcs lie inside the rect.
  static constexpr float kArcStart[4] = {0, -90, 180, 90};
  static constexpr float kCentreStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  const int o = Wrap(origin, 4);
  Fan f;
  f.sign = clockwise ? -1.0f : 1.0f;
  if (method == FillMethod::kRadial360) {
    f.pivot = {0.5f, 0.5f};
    f.start = kCentreStart[o];
    return f;
  }
  f.total = method == FillMethod::kRadial90 ? 90.0f : 180.0f;
  f.pivot = method == FillMethod::kRadial90 ? kCorner[o] : kEdge[o];
  f.start = clockwise ? kArcStart[o] + f.total : kArcStart[o];
  return f;
}

// Fan space: the pivot at the origin and the rect stretched so that each edge the pivot does
// not lie on is at distance 1 (a 360 fill sees the square [-1, 1]^2).
struct FanSpace {
  Vector2 pivot, extent, lo, hi;
  Rect rect;

  FanSpace(const Rect& r, Vector2 p) : pivot(p), rect(r) {
    extent = {std::max(p.x, 1.0f - p.x), std::max(p.y, 1.0f - p.y)};
    lo = {-p.x / extent.x, -p.y / extent.y};
    hi = {(1.0f - p.x) / extent.x, (1.0f - p.y) / extent.y};
  }
  Vector2 ToScreen(Vector2 q) const {
    const Vector2 n = pivot + Vector2::Scale(q, extent);
    return {rect.x + n.x * rect.width, rect.y + n.y * rect.height};
  }
  // Where a ray from the pivot at `degrees` leaves the rect.
  Vector2 EdgeAt(float degrees) const {
    const float a = degrees * Mathf::kDeg2Rad;
    const Vector2 d{std::cos(a), std::sin(a)};
    constexpr float kFlat = 1e-6f;  // a component this small is rounding: the ray runs along an edge
    float t = INFINITY;
    if (d.x > kFlat) t = std::min(t, hi.x / d.x);
    if (d.x < -kFlat) t = std::min(t, lo.x / d.x);
    if (d.y > kFlat) t = std::min(t, hi.y / d.y);
    if (d.y < -kFlat) t = std::min(t, lo.y / d.y);
    return ToScreen(std::isfinite(t) ? d * t : Vector2{});
  }
};

}  // namespace

LinearFill FillLinear(const Rect& rect, const Rect& uv, FillMethod method, int origin, float amount) {
  const float a = std::clamp(amount, 0.0f, 1.0f);
  const bool fromFarEnd = Wrap(origin, 2) == 1;
  LinearFill f{rect, uv};
  if (method == FillMethod::kVertical) {
    f.rect.height = rect.height * a;
    f.uv.height = uv.height * a;
    if (fromFarEnd) {
      f.rect.y = rect.y + rect.height - f.rect.height;
      f.uv.y = uv.y + uv.height - f.uv.height;
    }
  } else {
    f.rect.width = rect.width * a;
    f.uv.width = uv.width * a;
    if (fromFarEnd) {
      f.rect.x = rect.x + rect.width - f.rect.width;
      f.uv.x = uv.x + uv.width - f.uv.width;
    }
  }
  return f;
}

RadialFill FillRadial(const Rect& rect, FillMethod method, int origin, bool clockwise, float amount) {
  RadialFill out;
  const Fan fan = FanFor(method, origin, clockwise);
  const FanSpace space(rect, fan.pivot);
  out.pivot = space.ToScreen({});
  const float sweep = std::clamp(amount, 0.0f, 1.0f) * fan.total;
  if (sweep <= 0.0f) return out;

  // The rect's corners strictly inside the sweep, in sweep order.
  const Vector2 corners[4] = {space.lo, {space.hi.x, space.lo.y}, space.hi, {space.lo.x, space.hi.y}};
  float along[4];
  Vector2 inside[4];
  int n = 0;
  constexpr float kEps = 1e-3f;  // degrees
  for (const Vector2& c : corners) {
    if (c.sqrMagnitude() < 1e-12f) continue;  // the pivot itself
    float u = (std::atan2(c.y, c.x) / Mathf::kDeg2Rad - fan.start) * fan.sign;
    u = std::fmod(u, 360.0f);
    if (u < 0.0f) u += 360.0f;
    if (u <= kEps || u >= sweep - kEps) continue;
    int i = n++;
    for (; i > 0 && along[i - 1] > u; --i) {
      along[i] = along[i - 1];
      inside[i] = inside[i - 1];
    }
    along[i] = u;
    inside[i] = space.ToScreen(c);
  }
  out.edge[out.edgeCount++] = space.EdgeAt(fan.start);
  for (int i = 0; i < n; ++i) out.edge[out.edgeCount++] = inside[i];
  out.edge[out.edgeCount++] = space.EdgeAt(fan.start + fan.sign * sweep);
  return out;
}

}  // namespace wk
