/*
 * Keeps a bar's value, its drawn fill and its one-shot warnings in step. Init sets the range and
 * arms the events; the threshold tests then read the fill last drawn. The maximum must not be
 * zero, because the value is divided by it.
 */
#include "widgets/hx_slider.h"

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace wk {

void HxSlider::Start() {
  if (!progressBar) progressBar = Ref<Image>(GetComponent<Image>());
}

void HxSlider::Draw(float fill) {
  fill_ = fill;
  if (progressBar) progressBar->set_fillAmount(fill);
}

void HxSlider::Init(float max) {
  // Repeated from Start so that Init can draw even when it is called first.
  if (!progressBar) progressBar = Ref<Image>(GetComponent<Image>());
  hasCalledLessThan20Delegate = false;
  hasCalledLessThan30Delegate = false;
  hasCalledEmptyDelegate = false;
  minValue = 0.0f;
  maxValue = max;
  currentValue = max;
  Draw(1.0f);
}

bool HxSlider::DecrementSliderValue(float val) {
  currentValue -= val;
  Draw(currentValue / maxValue);
  if (currentValue <= minValue) {
    currentValue = minValue;
    Draw(0.0f);
    if (!SliderEmpty.empty() && !hasCalledEmptyDelegate) {
      // Marked before raising, so a listener that lowers the value again does not fire the event
      // twice.
      hasCalledEmptyDelegate = true;
      SliderEmpty.Raise();
      return true;
    }
    return false;
  }
  // With a maximum of 100, a drop from 35 to 15 gives a fill of 0.15 and raises only this event;
  // the next decrement that stays above empty raises the 20 % one.
  if (fill_ < kLessThan30 && !SliderLessThan30.empty() && !hasCalledLessThan30Delegate) {
    SliderLessThan30.Raise();
    hasCalledLessThan30Delegate = true;
    return false;  // the 20 % test waits for the next call
  }
  if (fill_ < kLessThan20 && !SliderLessThan20.empty() && !hasCalledLessThan20Delegate) {
    SliderLessThan20.Raise();
    hasCalledLessThan20Delegate = true;
  }
  return false;
}

void HxSlider::IncrementSliderValue(float val) {
  currentValue += val;
  Draw(currentValue / maxValue);
  if (currentValue > maxValue) {
    currentValue = maxValue;
    Draw(1.0f);
  }
  // Re-arm one warning per call, the lower one first.
  if (fill_ > kLessThan20 && hasCalledLessThan20Delegate) {
    // Going from 0.15 to 0.5 with both fired re-arms only this one; the next increment re-arms the
    // other.
    hasCalledLessThan20Delegate = false;
  } else if (fill_ > kLessThan30 && hasCalledLessThan30Delegate) {
    hasCalledLessThan30Delegate = false;
  }
}

void HxSlider::Refill() {
  currentValue = maxValue;
  Draw(1.0f);
  hasCalledLessThan20Delegate = false;
  hasCalledLessThan30Delegate = false;
}

}  // namespace wk
