#pragma once
// Whether and how the frame draws shadows: only from a shadow-casting sun, only while the
// quality's shadow distance is above 0, and only for casters within that distance.
#include "platform/render/light.h"

namespace wk {

struct ShadowPlan {
  bool enabled = false;
  bool soft = false;
  float distance = 0.0f;   // from the camera
  float strength = 0.0f;

  // `sun` may be null. Reads QualitySettings::shadowDistance().
  static ShadowPlan For(const Light* sun);
};

}  // namespace wk
