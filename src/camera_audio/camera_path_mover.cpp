/*
 * Steps an object from point to point in Update, reading each world position afresh because the
 * path itself may move.
 */
#include "camera_audio/camera_path_mover.h"

#include "platform/scene/game_object.h"
#include "platform/time/time_state.h"

namespace wk {

Vector3 CameraPath::WorldPoint(size_t index) const { return transform().TransformPoint(points.at(index)); }

void CameraPathMover::StartMove() {
  if (!path || path->points.empty()) return;
  transform().SetPosition(path->WorldPoint(0));
  next_ = 1;
  moving_ = true;
}

void CameraPathMover::Update() {
  if (!moving_) return;
  if (!path) {
    moving_ = false;
    return;
  }
  // At speed 5 and 0.1 s the budget is 0.5: a point 0.2 away is reached and the remaining 0.3 goes
  // towards the next.
  float budget = speed * Time::deltaTime();
  while (next_ < path->points.size()) {
    const Vector3 at = transform().position();
    const Vector3 goal = path->WorldPoint(next_);
    const float d = Vector3::Distance(at, goal);
    if (d > budget) {
      transform().SetPosition(Vector3::MoveTowards(at, goal, budget));
      return;
    }
    transform().SetPosition(goal);
    budget -= d;
    ++next_;
  }
  // Cleared before the event, so a handler may start another flight.
  moving_ = false;
  onPathComplete.Raise();
}

}  // namespace wk
