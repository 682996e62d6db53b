#pragma once
// Joystick: the on-screen stick. A drag is started by a pointer going down on it or by virtual
// input from the host (keys, gamepad); one drag at a time, and input from another source while a
// drag runs is ignored. Virtual input is level-triggered: the host feeds the held vector every
// frame, as a thumb on the pad never keeps quite still, so whoever listens hears it again each
// frame (a creature that could not move yet moves as soon as it may). Events, each carrying the
// stick vector:
//   onDragStart(v)  when a drag starts (a pointer down: v from the press point);
//   onDrag(v)       on every move of the dragging pointer, and on every feed of virtual input;
//   onDragEnd(0,0)  when the drag ends: the pointer goes up or is cancelled, the virtual input
//                   returns to zero, EndDrag() is called, or the joystick is disabled.
// The vector is the pointer's offset from the background's centre over the radius (half the
// background's smaller side times handleRange), clamped to the unit circle; shorter than deadZone
// reads as zero. Virtual input is clamped the same way. The handle (anchored at the background's
// centre) is moved to the vector; it returns to the centre when the drag ends.
// EndDrag() ends the drag as if the finger were lifted: that pointer is ignored until it goes up,
// and virtual input must return to zero before it can start a new drag.
#include "platform/events/event.h"
#include "platform/math/vector2.h"
#include "platform/scene/object.h"
#include "platform/ui/pointer_handler.h"

namespace wk {

class RectTransform;

class Joystick : public PointerHandler {
 public:
  Event<Vector2> onDragStart;
  Event<Vector2> onDrag;
  Event<Vector2> onDragEnd;
  Ref<RectTransform> background;  // empty: the joystick's own rect
  Ref<RectTransform> handle;
  float handleRange = 1.0f;
  float deadZone = 0.0f;

  Vector2 value() const { return value_; }
  float Horizontal() const { return value_.x; }
  float Vertical() const { return value_.y; }
  bool isDragging() const { return source_ != Source::kNone; }

  void SetVirtualInput(Vector2 v);
  void EndDrag();

  uint32_t handledEvents() const override { return kPress | kDrag; }
  bool usesDragThreshold() const override { return false; }

 protected:
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDisable() override;

 private:
  enum class Source : uint8_t { kNone, kPointer, kVirtual };
  Vector2 Shape(Vector2 v) const;
  Vector2 FromScreen(Vector2 screenPoint) const;
  RectTransform* Background() const;
  void Show(Vector2 v);
  void Finish();

  Source source_ = Source::kNone;
  int pointerId_ = 0;
  bool virtualBlocked_ = false;
  Vector2 value_;
};

}  // namespace wk
