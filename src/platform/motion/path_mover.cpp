/*
 * Walks an object along a path's points at constant speed. StartMove places it on the first point
 * and arms moving_; Update then spends each frame's distance until the points run out, and raises
 * onPathComplete. Points are converted to world space on each use, so a path that moves is
 * followed.
 */
#include "platform/motion/path_mover.h"

#include "platform/scene/game_object.h"
#include "platform/time/time_state.h"

namespace wk {

Vector3 WaypointPath::WorldPoint(size_t index) const { return transform().TransformPoint(points.at(index)); }

float WaypointPath::WorldLength() const {
  float length = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) length += Vector3::Distance(WorldPoint(i - 1), WorldPoint(i));
  return length;
}

const OperationTable& PathMover::Operations() const {
  static const OperationTable table = OperationTable::Of<PathMover>({
      {"StartMove", &PathMover::StartMove},
      {"Stop", &PathMover::Stop},
  });
  return table;
}

void PathMover::StartMove() {
  if (!path || path->points.empty()) return;
  transform().SetPosition(path->WorldPoint(0));
  // Point 0 is already reached; a one-point path completes on the next Update.
  next_ = 1;
  travelled_ = 0.0f;
  moving_ = true;
}

void PathMover::Update() {
  if (!moving_) return;
  if (!path) {
    moving_ = false;
    return;
  }
  const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  float budget = speed > 0.0f ? speed * dt : 0.0f;
  // Leftover distance carries over corners: a budget of 5 passes a 2-unit segment and goes 3 into
  // the next.
  while (next_ < path->points.size()) {
    const Vector3 at = transform().position();
    const Vector3 goal = path->WorldPoint(next_);
    const float d = Vector3::Distance(at, goal);
    if (d > budget) {
      transform().SetPosition(Vector3::MoveTowards(at, goal, budget));
      travelled_ += budget;
      return;
    }
    transform().SetPosition(goal);
    travelled_ += d;
    budget -= d;
    ++next_;
  }
  // Cleared before raising, so a handler can call StartMove to loop.
  moving_ = false;
  onPathComplete.Raise();
}

}  // namespace wk
