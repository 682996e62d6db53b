/*
 * Turns pointer positions, arrow keys and code changes into one stored number and mirrors it in
 * the fill and handle. Each route ends in Set, which clamps, stores, redraws and then raises the
 * event, in that order, so listeners see a slider that is already up to date. Positions along the
 * track travel as a fraction from 0 to 1, which reversed() flips.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace wk {

void Slider::set_minValue(float v) {
  if (std::isnan(v) || v == min_) return;
  min_ = v;
  Set(value_, true);
  // Needed even when Set changes nothing, because the fraction depends on the range: with value
  // 0.5, raising the maximum from 1 to 2 moves the handle from 0.5 to 0.25.
  UpdateVisuals();
}

void Slider::set_maxValue(float v) {
  if (std::isnan(v) || v == max_) return;
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::set_wholeNumbers(bool v) {
  if (v == wholeNumbers_) return;
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::set_direction(SliderDirection d) {
  direction_ = d;
  UpdateVisuals();
}

float Slider::Clamp(float v) const {
  // The limits may be given in either order, so they are sorted first.
  float lo = std::min(min_, max_);
  float hi = std::max(min_, max_);
  if (wholeNumbers_) {
    // Limits move inwards to whole numbers: a range of 0.5 to 3.5 allows 1 to 3.
    lo = std::ceil(lo);
    hi = std::floor(hi);
    v = std::nearbyint(v);
  }
  return Mathf::Clamp(v, lo, std::max(lo, hi));
}

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) return;
  const float clamped = Clamp(v);
  // Compares after clamping, so pushing further past a limit raises no event.
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
  if (min_ == max_) return 0.0f;
  return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::set_normalizedValue(float t) {
  if (std::isnan(t)) return;
  set_value(Mathf::Lerp(min_, max_, t));
}

bool Slider::horizontal() const {
  return direction_ == SliderDirection::kLeftToRight || direction_ == SliderDirection::kRightToLeft;
}

bool Slider::reversed() const {
  return direction_ == SliderDirection::kRightToLeft || direction_ == SliderDirection::kTopToBottom;
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  SetFromPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e); }

void Slider::SetFromPointer(const PointerEventData& e) {
  if (!IsInteractable()) return;
  const GameObject* area = &gameObject();
  if (RectTransform* h = handleRect.get(); h && h->transform().parent()) {
    area = &h->transform().parent()->gameObject();
  } else if (RectTransform* f = fillRect.get(); f && f->transform().parent()) {
    area = &f->transform().parent()->gameObject();
  }
  const Rect r = ScreenRectOf(*area, ScreenSize());
  const float extent = horizontal() ? r.width : r.height;
  // A collapsed area has no usable fraction and would divide by zero below.
  if (extent <= 0.0f) return;
  float t = horizontal() ? (e.position.x - r.x) / extent : (e.position.y - r.y) / extent;
  t = Mathf::Clamp01(t);
  // With an area starting at x 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 for
  // kRightToLeft.
  set_normalizedValue(reversed() ? 1.0f - t : t);
}

bool Slider::OnMove(MoveDirection dir) {
  const bool alongAxis = horizontal() ? (dir == MoveDirection::kLeft || dir == MoveDirection::kRight)
                                      : (dir == MoveDirection::kUp || dir == MoveDirection::kDown);
  if (!alongAxis || !IsInteractable()) return false;
  const bool increase = dir == MoveDirection::kRight || dir == MoveDirection::kUp;
  const float step = wholeNumbers_ ? 1.0f : (max_ - min_) * 0.1f;
  // On a reversed slider the right or up arrow lowers the value, so that the handle still moves
  // the way the arrow points.
  set_value(value_ + ((increase != reversed()) ? step : -step));
  // Reported as used even at the end of the range, so the arrow does not move the selection away.
  return true;
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool x = horizontal();
  auto setAxis = [x](Vector2& v, float value) { (x ? v.x : v.y) = value; };
  if (RectTransform* f = fillRect.get()) {
    Image* image = f->GetComponent<Image>();
    if (image && image->type() == ImageType::kFilled) {
      image->set_fillAmount(t);
    } else {
      Vector2 mn = f->anchorMin();
      Vector2 mx = f->anchorMax();
      // Only the slider's axis is changed. At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when
      // reversed.
      setAxis(mn, reversed() ? 1.0f - t : 0.0f);
      setAxis(mx, reversed() ? 1.0f : t);
      f->SetAnchors(mn, mx);
    }
  }
  if (RectTransform* h = handleRect.get()) {
    Vector2 mn = h->anchorMin();
    Vector2 mx = h->anchorMax();
    setAxis(mn, reversed() ? 1.0f - t : t);
    setAxis(mx, reversed() ? 1.0f - t : t);
    h->SetAnchors(mn, mx);
  }
}

}  // namespace wk
