#pragma once
// Where a world point lands on a UI rectangle that shows a camera's view (the full-screen map
// under its overhead camera): the camera's viewport point (vx, vy), taken at the rectangle's
// aspect, as a position from the rectangle's centre, (vx × W − W/2, vy × H − H/2) for a
// rectangle of W × H. Points outside the view land outside the rectangle.
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace wk {

class Camera;

// `rectSize` must be positive on both sides; a flat side projects everything to its centre line.
Vector2 WorldToRectPosition(const Camera& camera, Vector3 world, Vector2 rectSize);

}  // namespace wk
