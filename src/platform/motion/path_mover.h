#pragma once
// PathMover: flies its object along a WaypointPath at a steady speed (a
// cinematic camera flight, a scripted character walk). StartMove puts the
// object on the first point at once; every Update it advances `speed` × frame
// time along the polyline, through as many points as the step covers, reading
// the points where the path is now (a path on a moving creature carries the
// flight along). At the last point it stops and raises onPathComplete once.
// Stop ends the flight where it is, silently. Time is scaled frame time unless
// `unscaledTime` (a flight over a paused world). The mover only moves; a
// LookAtConstraint on the same object turns it towards a target.
#include "platform/events/event.h"
#include "platform/motion/waypoint_path.h"
#include "platform/scene/behaviour.h"

namespace wk {

class PathMover : public Behaviour {
 public:
  Ref<WaypointPath> path;
  float speed = 5.0f;  // world units per second; 0 or below holds the object where it is
  bool unscaledTime = false;
  Event<> onPathComplete;

  // Nothing happens without a path or with a path of no points (the mover stays
  // stopped).
  void StartMove();
  void Stop() { moving_ = false; }
  bool isMoving() const { return moving_; }
  // World distance flown since StartMove.
  float distanceTravelled() const { return travelled_; }

  const OperationTable& Operations() const override;

 protected:
  void Update() override;
  void OnDestroy() override { onPathComplete.Clear(); }

 private:
  bool moving_ = false;
  size_t next_ = 0;
  float travelled_ = 0.0f;
};

}  // namespace wk
