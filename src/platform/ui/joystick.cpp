/*
 * Turns pointer positions or host input into one stick vector and reports it as drag events.
 * source_ records who owns the running drag, and input from the other source is turned away while
 * it is set. Both paths pass through Shape, then Show stores the value and moves the handle before
 * the event is raised. Finish is the single way back to rest.
 */
#include "platform/ui/joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace wk {

RectTransform* Joystick::Background() const {
  if (RectTransform* bg = background.get()) return bg;
  return GetComponent<RectTransform>();
}

Vector2 Joystick::Shape(Vector2 v) const {
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {};
  const float m = v.magnitude();
  if (m < deadZone || m == 0.0f) return {};
  // Only the length is clamped, the direction stays: (3, 4) has length 5 and becomes (0.6, 0.8).
  return m > 1.0f ? v / m : v;
}

Vector2 Joystick::FromScreen(Vector2 p) const {
  const Rect r = ScreenRectOf(Background() ? Background()->gameObject() : gameObject(), ScreenSize());
  // Measured in screen pixels, like the pointer. A 200 by 100 background with handleRange 1 gives
  // a radius of 50, so a press 25 pixels right of the centre reads (0.5, 0).
  const float radius = std::min(r.width, r.height) * 0.5f * handleRange;
  if (!(radius > 0.0f)) return {};
  return Shape((p - r.center()) / radius);
}

void Joystick::Show(Vector2 v) {
  // Stored before the handle check, so the stick also works without a handle.
  value_ = v;
  RectTransform* h = handle.get();
  RectTransform* bg = Background();
  if (!h || !bg) return;
  const Rect local = bg->rect();
  // Uses the background's local size, not screen pixels, because anchoredPosition is in local
  // units.
  h->set_anchoredPosition(v * (std::min(local.width, local.height) * 0.5f * handleRange));
}

void Joystick::OnPointerDown(const PointerEventData& e) {
  if (source_ != Source::kNone) return;
  source_ = Source::kPointer;
  pointerId_ = e.pointerId;
  Show(FromScreen(e.position));
  onDragStart.Raise(value_);
}

void Joystick::OnDrag(const PointerEventData& e) {
  if (source_ != Source::kPointer || e.pointerId != pointerId_) return;
  Show(FromScreen(e.position));
  onDrag.Raise(value_);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
  if (source_ == Source::kPointer && e.pointerId == pointerId_) Finish();
}

void Joystick::SetVirtualInput(Vector2 input) {
  if (!isActiveAndEnabled() || source_ == Source::kPointer) return;
  const Vector2 v = Shape(input);
  // After EndDrag a held key keeps feeding its old vector; it is swallowed until one feed shapes
  // to zero, and that feed only lifts the block.
  if (virtualBlocked_) {
    if (v == Vector2::zero()) virtualBlocked_ = false;
    return;
  }
  if (v == Vector2::zero()) {
    if (source_ == Source::kVirtual) Finish();
    return;
  }
  if (source_ == Source::kNone) {
    source_ = Source::kVirtual;
    Show(v);
    onDragStart.Raise(value_);
  } else {
    Show(v);
    onDrag.Raise(value_);
  }
}

void Joystick::EndDrag() {
  if (source_ == Source::kNone) return;
  // A pointer needs no such flag: with source_ cleared, its further moves no longer match in
  // OnDrag.
  if (source_ == Source::kVirtual) virtualBlocked_ = true;
  Finish();
}

void Joystick::OnDisable() { Finish(); }

void Joystick::Finish() {
  if (source_ == Source::kNone) return;
  // Reset before the event, so listeners see isDragging() false and a nested EndDrag() does
  // nothing.
  source_ = Source::kNone;
  Show({});
  onDragEnd.Raise(value_);
}

}  // namespace wk
