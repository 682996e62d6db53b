#pragma once
// The part of a filled image that shows, as drawing geometry (screen pixels, y up).
//   Horizontal / vertical: a narrower rect, with the matching part of the texture, so a sprite
//   is cut off rather than squeezed.
//   Radial: a fan of triangles from the pivot (the centre for 360, the middle of the origin edge
//   for 180, the origin corner for 90) out to the rect's edge. Angles are measured with the rect
//   stretched to a square around the pivot, so the wipe passes the corners at the same fill
//   amounts whatever the rect's proportions (a 360 fill at every odd eighth).
// Origins follow image.h: horizontal left (0) / right (1); vertical bottom (0) / top (1);
// radial 360 bottom, right, top, left; radial 180 bottom, left, top, right; radial 90
// bottom-left, top-left, top-right, bottom-right. Other origin numbers count round (modulo 2 for
// the linear fills, 4 for the radial ones).
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/ui/image.h"

namespace wk {

struct LinearFill {
  Rect rect;
  Rect uv;
};

// For kHorizontal and kVertical; `amount` in 0..1.
LinearFill FillLinear(const Rect& rect, const Rect& uv, FillMethod method, int origin, float amount);

struct RadialFill {
  // The sweep's two ends and the rect corners between them.
  static constexpr int kMaxEdgePoints = 6;
  Vector2 pivot;
  Vector2 edge[kMaxEdgePoints];
  int edgeCount = 0;  // triangles (pivot, edge[i], edge[i + 1]) for i < edgeCount - 1
};

// For kRadial90, kRadial180 and kRadial360; `amount` in 0..1. An amount of 0 gives no triangles.
RadialFill FillRadial(const Rect& rect, FillMethod method, int origin, bool clockwise, float amount);

}  // namespace wk
