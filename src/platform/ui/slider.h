#pragma once
// Slider: a value between minValue and maxValue, dragged by a pointer or changed by code.
//   value is always clamped to the range, and rounded to the nearest whole number (ties to even)
//   with wholeNumbers; a value that is not a number is ignored;
//   onValueChanged fires once each time the stored value changes through set_value, a change of
//   range or wholeNumbers, the pointer or the arrow keys; never through SetValueWithoutNotify.
// Pressing or dragging sets the value from the pointer's place along the slider's area (the parent
// rect of handleRect, else of fillRect, else the slider's own rect), in `direction`.
// The fill shows normalizedValue: a filled Image on fillRect gets it as fillAmount, any other fillRect
// is stretched by its anchors; handleRect's anchors are moved to the value.
#include "platform/events/event.h"
#include "platform/scene/object.h"
#include "platform/ui/selectable.h"

namespace wk {

class RectTransform;

enum class SliderDirection : uint8_t { kLeftToRight, kRightToLeft, kBottomToTop, kTopToBottom };

class Slider : public Selectable {
 public:
  Event<float> onValueChanged;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  SliderDirection direction() const { return direction_; }
  void set_minValue(float v);
  void set_maxValue(float v);
  void set_wholeNumbers(bool v);
  void set_direction(SliderDirection d);

  float value() const { return value_; }
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void set_normalizedValue(float t);

  uint32_t handledEvents() const override { return kHover | kPress | kDrag; }
  bool usesDragThreshold() const override { return false; }

 protected:
  void OnEnable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  bool OnMove(MoveDirection dir) override;

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void SetFromPointer(const PointerEventData& e);
  void UpdateVisuals();
  bool horizontal() const;
  bool reversed() const;

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  SliderDirection direction_ = SliderDirection::kLeftToRight;
};

}  // namespace wk
