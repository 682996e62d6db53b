#pragma once
// An axis-aligned 2D rectangle: position of the minimum corner and size (x right, y up).
#include <algorithm>

#include "platform/math/vector2.h"

namespace wk {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  // From two corners in any order.
  static Rect MinMax(Vector2 a, Vector2 b) {
    Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    Vector2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }

  // Min edges inside, max edges outside, so two rects that share an edge never both contain a point.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace wk
