#pragma once
// PinchZoom: two fingers pinching change the camera's field of view (or, for an orthographic
// camera, its size); so does the mouse wheel (the engine input's mouseScrollDelta), the
// desktop's pinch: turning it away from the user zooms in.
// The lens is kept here; a Camera on the same object lends its lens at start and takes every
// change.
#include "camera_audio/camera_pointer_input.h"
#include "platform/scene/behaviour.h"

namespace wk {

class PinchZoom : public Behaviour {
 public:
  float perspectiveZoomSpeed = 0.5f;
  float orthoZoomSpeed = 0.5f;
  float minFieldOfView = 20.0f;
  float maxFieldOfView = 80.0f;
  // Pixels of pinch one wheel notch stands for.
  float wheelPixelsPerNotch = 20.0f;

  // The lens.
  bool orthographic = false;
  float fieldOfView = 60.0f;
  float orthographicSize = 5.0f;

 protected:
  void OnEnable() override { pointers_.Reset(); }
  void Start() override;
  void Update() override;

 private:
  // Finger distance lost since the last frame (positive: the fingers came closer, zoom out).
  void Zoom(float deltaMagnitudeDiff);

  CameraPointerInput pointers_;
};

}  // namespace wk
