#pragma once
// HxSlider: a value bar (health, water, hunger). It holds a value between 0 and a maximum,
// draws it as a fill fraction, and raises one-shot events when the drawn fill drops below 30 %,
// below 20 % and to empty. Events without listeners are neither raised nor marked fired.
#include "platform/events/event.h"
#include "platform/scene/behaviour.h"

namespace wk {

class Image;

class HxSlider : public Behaviour {
 public:
  static constexpr float kLessThan30 = 0.3f;
  static constexpr float kLessThan20 = 0.2f;

  Ref<Image> progressBar;  // taken from this object when not set
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float currentValue = 1.0f;
  bool hasCalledLessThan20Delegate = false;
  bool hasCalledLessThan30Delegate = false;
  bool hasCalledEmptyDelegate = false;

  Event<> SliderEmpty;
  Event<> SliderLessThan20;
  Event<> SliderLessThan30;

  float CurrentValue() const { return currentValue; }
  float fill() const { return fill_; }

  void Init(float max);
  // Lowers the value; true only when this call fired the empty event.
  bool DecrementSliderValue(float val);
  void IncrementSliderValue(float val);
  void IncrementCurrentHealth(float healVal) { IncrementSliderValue(healVal * fill_); }
  void Refill();

 protected:
  void Start() override;

 private:
  void Draw(float fill);
  float fill_ = 1.0f;  // the fill as last drawn
};

}  // namespace wk
