#pragma once
// A rectangle on the screen in pixels, origin at the bottom-left corner, y up (as screen points).
#include "platform/math/vector2.h"

namespace wk {

struct PixelRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

}  // namespace wk
