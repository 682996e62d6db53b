#pragma once
// WaypointPath: a polyline of points in its own object's space, so a path
// parented to a moving creature moves with it. PathMover carries an object
// along one.
#include <vector>

#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace wk {

class WaypointPath : public Component {
 public:
  std::vector<Vector3> points;  // local to this object

  // Throws std::out_of_range for an index past the last point.
  Vector3 WorldPoint(size_t index) const;
  // Length of the polyline in world units, as placed now.
  float WorldLength() const;
};

}  // namespace wk
