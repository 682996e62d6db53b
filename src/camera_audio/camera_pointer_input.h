#pragma once
// The pointers the camera steers by, read once a frame from the UI event system: the touches
// that are down and the mouse while its button is held, each with its movement since the last
// read. Pointers that went down on the HUD are marked, so the camera can leave them to the HUD.
#include <map>
#include <optional>
#include <vector>

#include "platform/math/vector2.h"

namespace wk {

class Engine;

struct TrackedPointer {
  int id = 0;
  Vector2 position;
  Vector2 delta;  // since the previous Refresh; zero for a pointer seen the first time
  bool pressedOnUI = false;
};

class CameraPointerInput {
 public:
  // Reads the engine's event system (none: no pointers).
  void Refresh(const Engine& engine);
  // Forgets the previous positions, so the next Refresh reports no movement.
  void Reset();

  const std::vector<TrackedPointer>& touches() const { return touches_; }
  std::vector<TrackedPointer> TouchesOffUI() const;
  // The mouse while its first button is held.
  const std::optional<TrackedPointer>& heldMouse() const { return mouse_; }

 private:
  std::vector<TrackedPointer> touches_;
  std::optional<TrackedPointer> mouse_;
  std::map<int, Vector2> last_;
};

}  // namespace wk
