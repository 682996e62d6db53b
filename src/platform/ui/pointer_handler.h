#pragma once
// PointerHandler: a component that receives pointer events from the EventSystem.
//
// A pointer hits the topmost graphic under it; each kind of event then goes to the nearest object,
// from the hit object up through its parents, that has a live handler for that kind, and to every
// such handler on that object. Kinds:
//   kHover  enter / exit when the pointer comes onto or leaves the handler's object;
//   kPress  down when the pointer goes down on it, up when that pointer goes up (wherever it is);
//   kClick  click when the pointer went down and comes up on the same click handler (a drag taken
//           by another object cancels the click);
//   kDrag   begin-drag once the pressed pointer moves further than the drag threshold (at the first
//           move for handlers that skip the threshold), then drag on every move, end-drag at up.
// Handlers that are not active and enabled receive nothing.
#include <cstdint>

#include "platform/math/vector2.h"
#include "platform/scene/component.h"

namespace wk {

class EventSystem;
class GameObject;

struct PointerEventData {
  int pointerId = 0;           // EventSystem::kMousePointerId for the mouse, touch ids from 0
  Vector2 position;            // screen pixels, origin at the lower-left corner
  Vector2 delta;               // movement since the previous event of this pointer
  Vector2 pressPosition;       // where the pointer went down
  GameObject* hit = nullptr;   // the graphic's object under the pointer now, if any
  bool dragging = false;
};

class PointerHandler : public Component {
 public:
  enum Kind : uint32_t { kHover = 1u << 0, kPress = 1u << 1, kClick = 1u << 2, kDrag = 1u << 3 };
  // The kinds of event this handler takes; the others pass on to handlers further up.
  virtual uint32_t handledEvents() const = 0;
  // False: dragging starts at the first move, not after the threshold (sliders, joysticks).
  virtual bool usesDragThreshold() const { return true; }

 protected:
  friend class EventSystem;
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace wk
