/*
 * Maps linear progress to eased progress with one closed formula per curve. Inputs at or beyond
 * the ends return early, so the formulas see values strictly between 0 and 1, or NaN, which passes
 * through.
 */
#include "platform/ui/ease.h"

#include <cmath>

namespace wk {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;          // the usual 10 % overshoot
constexpr float kBackInOut = kBack * 1.525f;
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::kLinear: return t;
    case Ease::kInQuad: return t * t;
    case Ease::kOutQuad: return t * (2.0f - t);
    // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 0.875.
    case Ease::kInOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::kInCubic: return t * t * t;
    case Ease::kOutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::kInOutCubic: {
      const float u = 1.0f - t;
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    }
    case Ease::kInSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::kOutSine: return std::sin(t * kPi * 0.5f);
    case Ease::kInOutSine: return 0.5f * (1.0f - std::cos(t * kPi));
    // Dips below zero first: 0.5 gives about -0.088.
    case Ease::kInBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::kOutBack: {
      const float u = t - 1.0f;
      return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
    }
    case Ease::kInOutBack: {
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
      }
      // Here u runs from -1 up to 0; at t = 0.5 the result is 0.5, where the first half ends.
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    }
  }
  return t;
}

}  // namespace wk
