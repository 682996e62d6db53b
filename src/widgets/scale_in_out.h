#pragma once
// ScaleInOut: a pulse that draws the eye to its object. While the object is active its scale
// swings between 0.9 and 1.1, a quarter second each way; it stops when the object goes inactive.
#include "platform/scene/behaviour.h"
#include "platform/ui/tween.h"

namespace wk {

class ScaleInOut : public Behaviour {
 public:
  static constexpr float kSmall = 0.9f;
  static constexpr float kLarge = 1.1f;
  static constexpr float kHalfPeriod = 0.25f;

 protected:
  void OnEnable() override;
  void OnDisable() override { pulse_.Kill(); }

 private:
  Tween pulse_;
};

}  // namespace wk
