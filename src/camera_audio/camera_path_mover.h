#pragma once
// A scripted camera flight: CameraPath holds points in its own object's space (so the path can be
// attached to a moving creature), and CameraPathMover carries its object along them at a steady
// speed, raising onPathComplete at the last point.
#include <vector>

#include "platform/events/event.h"
#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"

namespace wk {

class CameraPath : public Component {
 public:
  std::vector<Vector3> points;  // local to this object

  Vector3 WorldPoint(size_t index) const;
};

class CameraPathMover : public Behaviour {
 public:
  Ref<CameraPath> path;
  float speed = 5.0f;  // units per second along the path
  Event<> onPathComplete;

  // From the first point, at once.
  void StartMove();
  void Stop() { moving_ = false; }
  bool isMoving() const { return moving_; }

 protected:
  void Update() override;
  void OnDestroy() override { onPathComplete.Clear(); }

 private:
  bool moving_ = false;
  size_t next_ = 0;
};

}  // namespace wk
