#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 at 0 and exactly 1 at 1; the back curves
// overshoot in between).
#include <cstdint>

namespace wk {

enum class Ease : uint8_t {
  kLinear,
  kInQuad, kOutQuad, kInOutQuad,
  kInCubic, kOutCubic, kInOutCubic,
  kInSine, kOutSine, kInOutSine,
  kInBack, kOutBack, kInOutBack,
};

struct Easing {
  static float Evaluate(Ease ease, float t);
};

}  // namespace wk
