/*
 * Turns a two-finger pinch or wheel notches into a signed pixel distance, which Zoom scales and
 * adds to the lens values kept here. Start copies the camera's lens first; without that, the first
 * zoom would replace it with the defaults. Each zoom then writes both lens values to the Camera,
 * if there is one.
 */
#include "camera_audio/pinch_zoom.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/scene/engine.h"

namespace wk {

void PinchZoom::Start() {
  if (const Camera* cam = GetComponent<Camera>()) {
    orthographic = cam->orthographic;
    fieldOfView = cam->fieldOfView;
    orthographicSize = cam->orthographicSize;
  }
}

void PinchZoom::Update() {
  pointers_.Refresh(engine());
  const std::vector<TrackedPointer>& touches = pointers_.touches();
  if (touches.size() == 2) {
    const TrackedPointer& a = touches[0];
    const TrackedPointer& b = touches[1];
    // Taking each finger's delta off its position gives last frame's distance, so none is stored.
    // Fingers going from 200 to 220 pixels apart call Zoom(-20), which at the default speed
    // narrows 60 degrees to 50.
    const float before = Vector2::Distance(a.position - a.delta, b.position - b.delta);
    const float now = Vector2::Distance(a.position, b.position);
    Zoom(before - now);
  }
  const float notches = engine().input().mouseScrollDelta();
  if (notches != 0.0f) Zoom(-notches * wheelPixelsPerNotch);
}

void PinchZoom::Zoom(float deltaMagnitudeDiff) {
  // With no change the camera is left alone, so resting fingers do not rewrite its lens every
  // frame.
  if (deltaMagnitudeDiff == 0.0f) return;
  if (orthographic) {
    orthographicSize = std::max(orthographicSize + deltaMagnitudeDiff * orthoZoomSpeed, minFieldOfView);
  } else {
    fieldOfView = std::clamp(fieldOfView + deltaMagnitudeDiff * perspectiveZoomSpeed, minFieldOfView, maxFieldOfView);
  }
  if (Camera* cam = GetComponent<Camera>()) {
    cam->fieldOfView = fieldOfView;
    cam->orthographicSize = orthographicSize;
  }
}

}  // namespace wk
