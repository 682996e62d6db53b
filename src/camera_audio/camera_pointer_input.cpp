/*
 * Rebuilds the pointer lists from the event system on each Refresh and works out movement against
 * the positions of the previous one. It must therefore run once per frame, or the deltas cover the
 * wrong span.
 */
#include "camera_audio/camera_pointer_input.h"

#include "platform/scene/engine.h"
#include "platform/ui/event_system.h"

namespace wk {

void CameraPointerInput::Reset() {
  last_.clear();
  touches_.clear();
  mouse_.reset();
}

void CameraPointerInput::Refresh(const Engine& engine) {
  touches_.clear();
  mouse_.reset();
  const EventSystem* events = engine.GetSystem<EventSystem>();
  if (!events) {
    last_.clear();
    return;
  }
  std::map<int, Vector2> now;
  for (const EventSystem::PointerState& p : events->pointerStates()) {
    // Recorded even for pointers that are not down, so a hovering mouse has a previous position
    // when its button goes down.
    now[p.id] = p.position;
    const auto before = last_.find(p.id);
    const Vector2 delta = before == last_.end() ? Vector2::zero() : p.position - before->second;
    const TrackedPointer tracked{p.id, p.position, delta, p.pressedOnUI};
    if (p.id == EventSystem::kMousePointerId) {
      if (p.down) mouse_ = tracked;
    } else if (p.id >= 0 && p.down) {
      touches_.push_back(tracked);
    }
  }
  // Replacing the whole map forgets pointers that are gone, so a reused id starts with zero
  // movement.
  last_ = std::move(now);
}

std::vector<TrackedPointer> CameraPointerInput::TouchesOffUI() const {
  std::vector<TrackedPointer> out;
  for (const TrackedPointer& t : touches_) {
    if (!t.pressedOnUI) out.push_back(t);
  }
  return out;
}

}  // namespace wk
