/*
 * Scales and centres a viewport point: at width 200, viewport x 0.75 lands at 50.
 */
#include "platform/render/map_projection.h"

#include <algorithm>

#include "platform/render/camera.h"

namespace wk {

Vector2 WorldToRectPosition(const Camera& camera, Vector3 world, Vector2 rectSize) {
  const float w = std::max(rectSize.x, 0.0f);
  const float h = std::max(rectSize.y, 0.0f);
  // A flat side would make the division meaningless, so aspect 1 stands in.
  const float aspect = h > 0.0f && w > 0.0f ? w / h : 1.0f;
  const Vector3 v = camera.WorldToViewportPoint(world, aspect);
  return {v.x * w - w * 0.5f, v.y * h - h * 0.5f};
}

}  // namespace wk
